#pragma once
#include "services/IHapticsService.h"

namespace TamCore {

/// Canopy.Haptics: the haptics access object, forwarding to the installed IHapticsService; until
/// the haptics manager installs one, a silent stand-in answers (unsupported, nothing triggers,
/// a burst completes at once). Main thread only.
class CanopyHaptics {
public:
    using HapticType = IHapticsService::HapticType;
    using Action = IHapticsService::Action;

    /// Installs the haptics manager (not owned; it must uninstall itself with null before it dies).
    void SetService(IHapticsService* service) { m_service = service; }
    /// The installed service, or the silent stand-in.
    IHapticsService& Service() const;

    void Trigger(HapticType type);
    /// hapticBurstAmount haptics with random gaps of up to timeBetweenHapticsBurst seconds, then onComplete.
    void TriggerBurst(int hapticBurstAmount = 15, float timeBetweenHapticsBurst = 0.1f,
                      HapticType hapticType = HapticType::MEDIUM, bool useRealTime = false, Action onComplete = {});
    bool GetSupported() const;
    bool GetEnabled() const;
    void SetEnabled(bool enabled);

private:
    IHapticsService* m_service = nullptr;
};

}  // namespace TamCore
