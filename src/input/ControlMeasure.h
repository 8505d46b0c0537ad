#pragma once
#include "engine/base/Math.h"

namespace TamGameplay {

/// The measure the drag, offset and joystick controls share: pointer offsets in screen widths,
/// with a dead zone that only holds until the finger has once left it.
class ControlMeasure {
public:
    ControlMeasure() = delete;
    /// The primary pointer in pixels from the bottom-left, z 0.
    static Ink::Vector3 PointerPosition();
    /// Screen width in pixels (0 when there is no screen).
    static float ScreenWidth();
    /// offset = (pointer − from) ÷ screen width. Leaving the dead zone sets moving; false (report
    /// nothing) while inside it and moving is not set, or when there is no screen to measure on.
    static bool Measure(const Ink::Vector3& pointer, const Ink::Vector3& from, float deadZone, bool& moving,
                        Ink::Vector3& offset);
};

}  // namespace TamGameplay
