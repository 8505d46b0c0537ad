#pragma once
#include "input/IDragControllable.h"
#include "input/PointerControl.h"

namespace TamGameplay {

/// Turns presses on the touch area into per-frame finger movement for one registered receiver:
/// nothing until the finger has once left the dead zone around its press point, whose whole
/// movement is the first report; after that each frame's movement.
class DragControl : public PointerControl<IDragControllable> {
public:
    template <class B>
    static void Reflect(B& b) {
        b.Field("m_deadZone", &DragControl::m_deadZone).Field("m_factor", &DragControl::m_factor);
    }

protected:
    bool MovesOrigin() const override { return true; }
};

}  // namespace TamGameplay
