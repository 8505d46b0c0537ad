#pragma once
#include "engine/core/Component.h"

namespace TamGameplay {

/// Destroys its own object m_killTime game seconds after creation (m_onAwake) or after its
/// first frame starts.
class KillMePlease : public Ink::Component {
public:
    bool m_onAwake = true;
    float m_killTime = 0.f;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_onAwake", &KillMePlease::m_onAwake).Field("m_killTime", &KillMePlease::m_killTime);
    }

    /// Schedules the destruction when m_onAwake.
    void Awake() override;
    /// Schedules the destruction otherwise.
    void Start() override;
};

}  // namespace TamGameplay
