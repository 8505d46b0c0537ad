#pragma once
#include "engine/base/Math.h"

namespace TamGameplay {

/// Receiver of a DragControl: implement it on a component and register that component.
class IDragControllable {
public:
    virtual ~IDragControllable() = default;
    /// While held, after the dead zone was left: how far the finger moved since the previous report, in screen widths times the factor.
    virtual void ControlChanged(Ink::Vector2 offset) = 0;
    /// The finger lifted (or the control went away while held).
    virtual void ControlStop() = 0;
    /// A finger went down on the touch area.
    virtual void ControlStart() = 0;
};

}  // namespace TamGameplay
