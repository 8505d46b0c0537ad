/*
 * Gates haptics on device support and the player's stored switch before they reach the back end.
 * Callers go through Canopy to a small Service object, which forwards to the manager; Initialise
 * installs it and Uninstall takes it out. Bursts run as coroutines on the component, and Update
 * turns control presses into selection haptics. Canopy holds a bare pointer to the service, so
 * uninstalling must come before the manager is freed.
 */
#include "audio/HapticsManager.h"

#include <random>

#include "audio/HapticsDesktop.h"
#include "audio/PressedControl.h"
#include "engine/core/Engine.h"
#include "services/AnalyticsSchema.h"
#include "services/Canopy.h"
#include "services/StudioBuckets.h"


namespace TamHaptics::Haptics {

using TamCore::Canopy;

// What Canopy.Haptics calls. A separate object because the manager's own SetEnabled is the
// component flag.
class HapticsManager::Service final : public TamCore::IHapticsService {
public:
    explicit Service(HapticsManager& manager) : m_manager(manager) {}
    void Trigger(HapticType type) override { m_manager.Trigger(type); }
    void TriggerBurst(int amount, float timeBetween, HapticType type, bool useRealTime, Action onComplete) override {
        m_manager.TriggerBurst(amount, timeBetween, type, useRealTime, std::move(onComplete));
    }
    bool GetSupported() const override { return m_manager.Supported(); }
    bool GetEnabled() const override { return m_manager.Enabled(); }
    void SetEnabled(bool enabled) override { m_manager.SetHapticsEnabled(enabled); }

private:
    HapticsManager& m_manager;
};

namespace {

// An engine reset frees components without OnDestroy; this takes the installed manager out of
// Canopy first, while the services can still be reached.
class ResetGuard final : public Ink::EngineSystem {
public:
    static ResetGuard& Get() {
        static ResetGuard guard;
        return guard;
    }
    // Holds one manager at a time: a later Initialise replaces the one watched before.
    void Watch(HapticsManager* manager) {
        m_manager = Ink::Ref<HapticsManager>(manager);
        Ink::Engine::AddSystem(this);
    }
    void OnReset() override {
        // The manager may already be gone by the time of the reset, hence the check through the
        // reference.
        if (HapticsManager* manager = m_manager.Get()) manager->OnDestroy();
        m_manager.Reset();
    }

private:
    Ink::Ref<HapticsManager> m_manager;
};

// An Android platform layer hands its HapticsAndroid (with the JNI bridge) to Initialise itself.
std::unique_ptr<HapticsBase> PlatformBackend() { return std::make_unique<HapticsDesktop>(); }

}  // namespace

HapticsManager::HapticsManager() : m_service(std::make_unique<Service>(*this)) {}
// Defined here because Service is incomplete in the header, where unique_ptr could not delete it.
HapticsManager::~HapticsManager() = default;

void HapticsManager::Initialise() { Initialise(PlatformBackend()); }

void HapticsManager::Initialise(std::unique_ptr<HapticsBase> backend) {
    m_haptics = std::move(backend);
    // A null back end counts as unsupported, so Trigger stays silent while bursts still wait and
    // complete.
    m_supported = m_haptics && m_haptics->IsSupported();
    Canopy::Haptics().SetService(m_service.get());
    m_installed = true;
    ResetGuard::Get().Watch(this);
}

void HapticsManager::Uninstall() {
    if (!m_installed) return;
    // Cleared first so that a second call does nothing; OnDestroy can be called directly and again
    // when the object is destroyed.
    m_installed = false;
    // Removes the service only if it is still this manager's own, so a manager installed later
    // keeps its place. Canopy is asked whether it is initialised before its services are touched.
    if (Canopy::IsInitialised() && &Canopy::Haptics().Service() == m_service.get())
        Canopy::Haptics().SetService(nullptr);
}

void HapticsManager::OnDestroy() { Uninstall(); }

bool HapticsManager::Enabled() const {
    return Canopy::Core().GetBool(TamCore::SaveData::StudioBuckets::HAPTIC_ENABLED_KEY, true);
}

void HapticsManager::SetHapticsEnabled(bool enabled) {
    Canopy::Core().SetBool(TamCore::SaveData::StudioBuckets::HAPTIC_ENABLED_KEY, enabled);
    Canopy::Analytics().AddEvent(
        std::make_unique<TamCore::Analytics::PlayerInteractionSchema>("Haptics", "TOGGLED", enabled ? 1 : 0));
}

void HapticsManager::Trigger(HapticType type) {
    if (m_haptics && m_supported && Enabled()) m_haptics->Trigger(static_cast<int32_t>(type));
}

void HapticsManager::TriggerBurst(int amount, float timeBetween, HapticType type, bool useRealTime,
                                  Action onComplete) {
    if (amount <= 0) {
        // Runs inside the caller's own call, before TriggerBurst returns, not on a later frame.
        if (onComplete) onComplete();
        return;
    }
    StartCoroutine(Burst(amount, timeBetween, type, useRealTime, std::move(onComplete)));
}

Ink::Task HapticsManager::Burst(int amount, float timeBetween, HapticType type, bool useRealTime,
                                Action onComplete) {
    // Its own generator: bursts must not shift the shared seeded sequence the game replays from.
    std::minstd_rand random(std::random_device{}());
    // The generator yields min to max inclusive, so the count of values is max - min + 1. Dividing
    // by that count keeps r below 1.
    const double span = static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min()) + 1.0;
    for (int i = 0; i < amount; ++i) {
        // Goes through the full gate each time, so switching haptics off mid-burst silences the
        // rest without shortening the burst.
        Trigger(type);
        const double r = static_cast<double>(random() - std::minstd_rand::min()) / span;  // [0, 1)
        // With timeBetween 0.2 and r 0.5 the wait is 0.1 s. The last haptic is followed by a wait
        // too, so onComplete never coincides with it.
        const float wait = static_cast<float>(timeBetween * r);
        if (useRealTime)
            co_await Ink::WaitForSecondsRealtime{wait};
        else
            co_await Ink::WaitForSeconds{wait};
    }
    if (onComplete) onComplete();
}

void HapticsManager::Update() {
    // The press is tested first, so the stored switch is read only on frames with a press. The
    // haptic then goes through Canopy, to whichever service is installed there.
    if (TamAudio::PressedControl(DONT_TRIGGER_HAPTIC_TAG) && Enabled())
        Canopy::Haptics().Trigger(HapticType::SELECTION);
}

}  // namespace TamHaptics::Haptics

using TamHaptics::Haptics::HapticsManager;
INK_REGISTER_TYPE(HapticsManager);
