/*
 * Runs the settings pop-up as a thin view over the pop-up host. Start poses the switches from the
 * host's settings, and each toggle handler reads the host's value, stores the opposite, slides the
 * switch and plays a matching sound. No setting is cached here, so the host stays the one source
 * of truth.
 */
#include "ui/PopUpSettings.h"

#include "engine/ui/AuthorEvent.h"
#include "ui/IPopupHost.h"

namespace TamUserInterface {

using TamCore::UI::PopupHost;
using TamCore::UI::PopupSound;

INK_REGISTER_TYPE_AS(PopUpSettings, "PopUpSettings");
INK_REGISTER_METHOD(PopUpSettings, OnSoundTogglePressed);
INK_REGISTER_METHOD(PopUpSettings, OnMusicTogglePressed);
INK_REGISTER_METHOD(PopUpSettings, OnHapticTogglePressed);
INK_REGISTER_METHOD(PopUpSettings, OnClosePressed);
INK_REGISTER_METHOD(PopUpSettings, OnEmailPressed);
INK_REGISTER_METHOD(PopUpSettings, OnPrivacyPolicyPressed);

// A toggle reference that resolves to nothing is skipped, so a layout may lack a switch.
void PopUpSettings::PlayState(const Ink::Ref<Ink::UiAnimator>& toggle, const char* state) {
    if (Ink::UiAnimator* a = toggle.Get()) a->Play(state);
}

void PopUpSettings::Start() {
    if (Ink::GameObject* go = m_feedbackButton.Get()) go->SetActive(false);
    if (Ink::GameObject* go = m_privacyPolicyButton.Get()) go->SetActive(false);
    auto& host = PopupHost::Get();
    // The opening pose uses the ON and OFF states; the SLIDE states are kept for presses.
    PlayState(m_soundToggle, host.SfxEnabled() ? ANIM_ON : ANIM_OFF);
    PlayState(m_musicToggle, host.MusicEnabled() ? ANIM_ON : ANIM_OFF);
    if (Ink::GameObject* group = m_hapticToggleGroup.Get()) {
        group->SetActive(host.HapticsSupported());
        // Tested after SetActive and through the hierarchy, so an inactive parent also skips the
        // pose.
        if (group->activeInHierarchy()) PlayState(m_hapticToggle, host.HapticsEnabled() ? ANIM_ON : ANIM_OFF);
    }
    host.PlaySound(PopupSound::ButtonPositive);
}

void PopUpSettings::OnSoundTogglePressed() {
    auto& host = PopupHost::Get();
    // With effects on, enabled becomes false: the host stores false, the switch slides off and the
    // negative sound is requested.
    const bool enabled = !host.SfxEnabled();
    host.SetSfxEnabled(enabled);
    PlayState(m_soundToggle, enabled ? ANIM_SLIDEON : ANIM_SLIDEOFF);
    host.PlaySound(enabled ? PopupSound::ButtonPositive : PopupSound::ButtonNegative);
}

void PopUpSettings::OnMusicTogglePressed() {
    auto& host = PopupHost::Get();
    const bool enabled = !host.MusicEnabled();
    host.SetMusicEnabled(enabled);
    PlayState(m_musicToggle, enabled ? ANIM_SLIDEON : ANIM_SLIDEOFF);
    host.PlaySound(enabled ? PopupSound::ButtonPositive : PopupSound::ButtonNegative);
}

void PopUpSettings::OnHapticTogglePressed() {
    auto& host = PopupHost::Get();
    const bool enabled = !host.HapticsEnabled();
    host.SetHapticsEnabled(enabled);
    PlayState(m_hapticToggle, enabled ? ANIM_SLIDEON : ANIM_SLIDEOFF);
    host.PlaySound(enabled ? PopupSound::ButtonPositive : PopupSound::ButtonNegative);
}

// Close requests the close sound itself, so none is played here.
void PopUpSettings::OnClosePressed() { Close(); }

void PopUpSettings::OnEmailPressed() {
    auto& host = PopupHost::Get();
    if (!host.HasNetworkConnection()) {
        host.ShowInfoPopup();
        host.PlaySound(PopupSound::ButtonNegative);
        // Returning here keeps the positive sound from following the negative one.
        return;
    }
    host.PlaySound(PopupSound::ButtonPositive);
}

}  // namespace TamUserInterface
