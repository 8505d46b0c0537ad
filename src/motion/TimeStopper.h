#pragma once
#include "engine/core/Component.h"

namespace TamGameplay {

/// Freezes game time while it exists: scale 0 on creation and every frame, the scale it found
/// restored on destruction.
class TimeStopper : public Ink::Component {
public:
    float m_timeScale = 1.f;

    /// Remembers the scale and stops time.
    void Awake() override;
    /// Keeps time stopped.
    void Update() override;
    /// Puts back the scale found on creation.
    void OnDestroy() override;
};

}  // namespace TamGameplay
