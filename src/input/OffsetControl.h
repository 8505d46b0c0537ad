#pragma once
#include "input/IOffsetControllable.h"
#include "input/PointerControl.h"

namespace TamGameplay {

/// Turns presses on the touch area into the finger's offset from where it went down, reported
/// every frame to one registered receiver once the finger has left the dead zone around that point.
class OffsetControl : public PointerControl<IOffsetControllable> {
public:
    /// A receiver registered while the touch area is already held starts now.
    void Start() override;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_deadZone", &OffsetControl::m_deadZone).Field("m_factor", &OffsetControl::m_factor);
    }

protected:
    bool MovesOrigin() const override { return false; }
};

}  // namespace TamGameplay
