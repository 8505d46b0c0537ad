/*
 * Connects the popup and input code to the Canopy services through two adapters that Install puts
 * in place. Popups reach sound, settings, analytics and popup events through the host, which keeps
 * a default host for the back button and the canvas search. Pointer queries pass through the gate
 * to the Canopy core.
 */
#include "flow/StudioUiBridge.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "input/IInputGate.h"
#include "services/Canopy.h"
#include "services/CanopyAnalytics.h"
#include "services/CanopyAudio.h"
#include "services/CanopyCore.h"
#include "services/CanopyHaptics.h"
#include "ui/IPopupHost.h"
#include "ui/PopUpBase.h"

namespace TamGameplay {

namespace {

using TamCore::Canopy;

class CanopyPopupHost : public TamCore::UI::IPopupHost {
public:
    // Tries the registered canvas first, then the default host's search. A canvas found that way
    // is registered, so later calls can end at the first step; the result is null if neither has
    // one.
    Ink::Canvas* StudioCanvas() override {
        if (Ink::GameObject* go = Canopy::Core().GetStudioCanvas().Get())
            if (auto* canvas = go->GetComponent<Ink::Canvas>()) return canvas;
        // The scene's studio canvas registers with the services the first time it is asked for.
        Ink::Canvas* found = m_fallback.StudioCanvas();
        if (found) Canopy::Core().SetStudioCanvas(found->gameObject());
        return found;
    }
    void PopupShown(TamCore::UI::PopUpBase* popup) override { Canopy::Core().PopUpShown().Invoke(popup); }
    void PopupClosed(TamCore::UI::PopUpBase* popup) override { Canopy::Core().PopUpClosed().Invoke(popup); }
    void PopupCountChanged(int count) override { Canopy::Core().PopUpCountChanged().Invoke(count); }
    // Subscribers add to and remove from the same list, because the default host lives as long as
    // this object.
    Ink::CallbackList<void()>& BackButton() override { return m_fallback.BackButton(); }
    void PlaySound(TamCore::UI::PopupSound sound) override {
        const auto* list = Canopy::Audio().AudioSoundList();
        // Any sound other than ButtonPositive plays the negative clip.
        const auto* clip = sound == TamCore::UI::PopupSound::ButtonPositive ? &list->ButtonPositive : &list->ButtonNegative;
        Canopy::Audio().PlaySFX(clip, 0, true, false, {}, TamCore::CanopyAudio::CHANNEL_SFX, 1.f);
    }
    void CloseAnalyticsEvent(int key, const std::string&) override {
        // A negative key stands for no open event, so there is nothing to close.
        if (key >= 0) Canopy::Analytics().Close(key);
    }
    bool SfxEnabled() const override { return Canopy::Audio().SFXEnabled(); }
    void SetSfxEnabled(bool enabled) override { Canopy::Audio().SetSFXEnabled(enabled); }
    bool MusicEnabled() const override { return Canopy::Audio().MusicEnabled(); }
    void SetMusicEnabled(bool enabled) override { Canopy::Audio().SetMusicEnabled(enabled); }
    bool HapticsSupported() const override { return Canopy::Haptics().GetSupported(); }
    bool HapticsEnabled() const override { return Canopy::Haptics().GetEnabled(); }
    void SetHapticsEnabled(bool enabled) override { Canopy::Haptics().SetEnabled(enabled); }
    void ShowInfoPopup() override { Canopy::Core().ShowPopUpInfo({}, {}); }

private:
    TamCore::UI::DefaultPopupHost m_fallback;
};

class CanopyInputGate : public IInputGate {
public:
    bool GetMouseButtonDown(int finger) const override { return Canopy::Core().GetMouseButtonDown(finger); }
    bool GetMouseButton(int finger) const override { return Canopy::Core().GetMouseButton(finger); }
    bool GetMouseButtonUp(int finger) const override { return Canopy::Core().GetMouseButtonUp(finger); }
};

}  // namespace

void StudioUiBridge::Install() {
    // Both adapters are handed over as shared pointers, so nothing here has to keep them alive.
    TamCore::UI::PopupHost::Set(std::make_shared<CanopyPopupHost>());
    InputGate::Set(std::make_shared<CanopyInputGate>());
}

}  // namespace TamGameplay
