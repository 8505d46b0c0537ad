#pragma once
#include <cstdint>
#include <memory>

#include "audio/HapticsBase.h"

/// What the Android back end needs from the Java side: the feedback constant, the player view's
/// haptic call and the device's memory size. The platform layer provides it on Android.
class IAndroidHapticsBridge {
public:
    virtual ~IAndroidHapticsBridge() = default;
    /// A static int of android.view.HapticFeedbackConstants by name ("VIRTUAL_KEY").
    virtual int32_t GetHapticFeedbackConstant(const char* name) = 0;
    /// performHapticFeedback(constant) on the engine's player view of the current activity.
    virtual void PerformHapticFeedback(int32_t constant) = 0;
    /// Physical memory of the device in megabytes.
    virtual int64_t PhysicalMemoryMegabytes() = 0;
};

/// Android haptics: every type gives the system's key-press feedback on the player view. Chosen
/// only in Android builds.
class HapticsAndroid : public HapticsBase {
public:
    /// Reads VIRTUAL_KEY once through bridge (owned).
    explicit HapticsAndroid(std::unique_ptr<IAndroidHapticsBridge> bridge);

    /// True with at least MIN_SUPPORTED_MEMORY_MB of physical memory.
    bool IsSupported() override;
    /// The same key-press feedback whatever the type.
    void Trigger(int32_t type) override;

    int32_t HapticFeedbackConstantsKey = 0;

private:
    std::unique_ptr<IAndroidHapticsBridge> m_bridge;
};
