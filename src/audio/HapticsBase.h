#pragma once
#include <cstdint>

/// A device's haptic back end: whether it can vibrate, and one haptic of a type
/// (TamHaptics::Haptics::HapticType as an int).
class HapticsBase {
public:
    /// Devices with at least this much physical memory count as able to give haptics.
    static constexpr int64_t MIN_SUPPORTED_MEMORY_MB = 1024;

    virtual ~HapticsBase() = default;
    /// Whether the device can give haptics; asked once, at start-up.
    virtual bool IsSupported() = 0;
    /// One haptic of the type, now.
    virtual void Trigger(int32_t type) = 0;
};
