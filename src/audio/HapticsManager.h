#pragma once
#include <memory>

#include "audio/HapticsBase.h"
#include "engine/core/Component.h"
#include "services/IHapticsService.h"

namespace TamHaptics::Haptics {

/// Haptic feedback: decides once whether the device supports it, keeps the player's switch in
/// the store ("haptic_enabled"), triggers single haptics and randomly spaced bursts, and gives
/// every press of a UI control a selection haptic. Lives on the studio services' persistent
/// "Haptics" object; Canopy.Haptics forwards to it from Initialise until it is destroyed.
/// Main thread only.
class HapticsManager : public Ink::Component {
public:
    using HapticType = TamHaptics::Haptics::HapticType;
    using Action = TamCore::IHapticsService::Action;
    static constexpr const char* OBJECT_NAME = "Haptics";
    static constexpr const char* DONT_TRIGGER_HAPTIC_TAG = "DontTriggerHaptic";

    HapticsManager();
    /// Frees the back end (uninstalling is OnDestroy's, or the engine reset's).
    ~HapticsManager() override;

    /// Takes the platform back end (Android builds: Android; elsewhere the desktop one), decides
    /// support and installs the manager into Canopy.Haptics.
    void Initialise();
    /// The same with a given back end (other platforms, tests).
    void Initialise(std::unique_ptr<HapticsBase> backend);

    /// The stored switch (default on), read anew on every call.
    bool Enabled() const;
    /// Stores the switch and reports the toggle to analytics. (Not SetEnabled: that is the
    /// component's own flag.)
    void SetHapticsEnabled(bool enabled);
    /// Decided once, by Initialise.
    bool Supported() const { return m_supported; }

    /// One haptic when there is a back end, the device supports it and the switch is on.
    void Trigger(HapticType type);
    /// amount haptics, each followed by a wait of timeBetween x r seconds (r uniform in [0, 1),
    /// real time when useRealTime), then onComplete; with amount <= 0 onComplete runs at once.
    /// Waits and onComplete happen even when nothing can trigger.
    void TriggerBurst(int amount, float timeBetween, HapticType type, bool useRealTime, Action onComplete);

    /// The selection haptic for a control pressed this frame.
    void Update() override;
    /// Uninstalls from Canopy.Haptics.
    void OnDestroy() override;

    /// The back end in use, or null before Initialise. Valid for the current call.
    HapticsBase* Backend() const { return m_haptics.get(); }

private:
    class Service;
    Ink::Task Burst(int amount, float timeBetween, HapticType type, bool useRealTime, Action onComplete);
    void Uninstall();

    std::unique_ptr<HapticsBase> m_haptics;
    bool m_supported = false;
    std::unique_ptr<Service> m_service;
    bool m_installed = false;
};

}  // namespace TamHaptics::Haptics
