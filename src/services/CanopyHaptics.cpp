#include "services/CanopyHaptics.h"

namespace TamCore {

namespace {

class SilentHapticsService final : public IHapticsService {
public:
    void Trigger(HapticType) override {}
    // Callers chain flows on the burst's end, so it still completes.
    void TriggerBurst(int, float, HapticType, bool, Action onComplete) override {
        // Runs inside the TriggerBurst call, before it returns.
        if (onComplete) onComplete();
    }
    bool GetSupported() const override { return false; }
    bool GetEnabled() const override { return m_enabled; }
    void SetEnabled(bool enabled) override { m_enabled = enabled; }

private:
    bool m_enabled = true;
};

SilentHapticsService& SilentHaptics() {
    static SilentHapticsService silent;
    return silent;
}

}  // namespace

IHapticsService& CanopyHaptics::Service() const { return m_service ? *m_service : SilentHaptics(); }

void CanopyHaptics::Trigger(HapticType type) { Service().Trigger(type); }
void CanopyHaptics::TriggerBurst(int hapticBurstAmount, float timeBetweenHapticsBurst, HapticType hapticType,
                                 bool useRealTime, Action onComplete) {
    Service().TriggerBurst(hapticBurstAmount, timeBetweenHapticsBurst, hapticType, useRealTime, std::move(onComplete));
}
bool CanopyHaptics::GetSupported() const { return Service().GetSupported(); }
bool CanopyHaptics::GetEnabled() const { return Service().GetEnabled(); }
void CanopyHaptics::SetEnabled(bool enabled) { Service().SetEnabled(enabled); }

}  // namespace TamCore
