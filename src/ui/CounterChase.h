#pragma once
#include <cstdint>

#include "services/HapticType.h"

namespace TamGameplay {

using HapticType = TamHaptics::Haptics::HapticType;

/// The chase rule shared by the counting widgets: the shown value moves towards the true value by
/// a fraction of the remaining distance per step, at least one unit; and the haptic tick that
/// goes with every step that moves the value.
class CounterChase {
public:
    CounterChase() = delete;

    /// One step from shown towards target: (target − shown) / speed truncated, at least ±1. speed
    /// below 1 counts as 1. Never overshoots and never overflows.
    static int64_t Step(int64_t shown, int64_t target, int32_t speed);
    /// Adds dt (seconds) to timer; each time it reaches interval, one haptic of type fires through
    /// the game facade and interval is taken off. Nothing when disabled.
    static void HapticTick(bool enabled, float& timer, float interval, float dt, HapticType type);
};

}  // namespace TamGameplay
