#pragma once
#include "engine/core/Callback.h"
#include "services/HapticType.h"

namespace TamCore {

/// What Canopy.Haptics forwards to: the haptics manager implements it and installs itself with
/// Canopy::Haptics().SetService. Main thread only.
class IHapticsService {
public:
    using HapticType = TamHaptics::Haptics::HapticType;
    using Action = Ink::Callback<void()>;
    virtual ~IHapticsService() = default;

    /// One haptic, when supported and enabled.
    virtual void Trigger(HapticType type) = 0;
    /// amount haptics with random gaps of up to timeBetween seconds (real time when useRealTime),
    /// then onComplete; with amount <= 0 onComplete runs at once.
    virtual void TriggerBurst(int amount, float timeBetween, HapticType type, bool useRealTime, Action onComplete) = 0;
    virtual bool GetSupported() const = 0;
    virtual bool GetEnabled() const = 0;
    /// Stores the player's setting.
    virtual void SetEnabled(bool enabled) = 0;
};

}  // namespace TamCore
