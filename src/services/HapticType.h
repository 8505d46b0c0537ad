#pragma once
#include <cstdint>

namespace TamHaptics::Haptics {

/// Kinds of haptic feedback; the numbers are part of the settings and analytics contract.
enum class HapticType : int32_t {
    SELECTION = 0,
    LIGHT = 1,
    MEDIUM = 2,
    HEAVY = 3,
    NOTIFICATION = 4,
    SUCCESS = 5,
    WARNING = 6,
    FAIL = 7,
};

}  // namespace TamHaptics::Haptics
