#pragma once
#include "engine/base/Math.h"

namespace TamGameplay {

/// Receiver of a VirtualJoystick: implement it on a component of the joystick's own object, which
/// the joystick picks before its first frame.
class IJoyControllable {
public:
    virtual ~IJoyControllable() = default;
    /// While held, after the dead zone was left: the finger's offset from the stick's base, at most
    /// the follow distance long, in screen widths times the factor.
    virtual void ControlChanged(Ink::Vector2 offset) = 0;
    /// The finger lifted (or the control went away while held).
    virtual void ControlStop() = 0;
    /// A finger went down on the touch area.
    virtual void ControlStart() = 0;
};

}  // namespace TamGameplay
