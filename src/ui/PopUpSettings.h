#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiAnimator.h"
#include "ui/PopUpBase.h"

namespace TamUserInterface {

/// The settings pop-up: the effects switch, the music switch, the haptics switch (shown only where
/// haptics are supported) and a close button.
class PopUpSettings : public TamCore::UI::PopUpBase {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Popups/PopUpSettings";
    static constexpr const char* ANIM_SLIDEON = "SlideOn";
    static constexpr const char* ANIM_SLIDEOFF = "SlideOff";
    static constexpr const char* ANIM_ON = "On";
    static constexpr const char* ANIM_OFF = "Off";

    void Start() override;
    /// Flips the effects setting (music keeps its own) and slides the switch.
    void OnSoundTogglePressed();
    /// Flips the music setting (effects keep theirs) and slides the switch.
    void OnMusicTogglePressed();
    void OnHapticTogglePressed();
    void OnClosePressed();
    void OnEmailPressed();
    void OnPrivacyPolicyPressed() {}

    template <class B>
    static void Reflect(B& b) {
        PopUpBase::Reflect(b);
        b.Field("m_soundToggle", &PopUpSettings::m_soundToggle)
            .Field("m_musicToggle", &PopUpSettings::m_musicToggle)
            .Field("m_hapticToggleGroup", &PopUpSettings::m_hapticToggleGroup)
            .Field("m_hapticToggle", &PopUpSettings::m_hapticToggle)
            .Field("m_feedbackButton", &PopUpSettings::m_feedbackButton)
            .Field("m_privacyPolicyButton", &PopUpSettings::m_privacyPolicyButton);
    }

private:
    static void PlayState(const Ink::Ref<Ink::UiAnimator>& toggle, const char* state);

    Ink::Ref<Ink::UiAnimator> m_soundToggle;
    Ink::Ref<Ink::UiAnimator> m_musicToggle;
    Ink::Ref<Ink::GameObject> m_hapticToggleGroup;
    Ink::Ref<Ink::UiAnimator> m_hapticToggle;
    Ink::Ref<Ink::GameObject> m_feedbackButton;
    Ink::Ref<Ink::GameObject> m_privacyPolicyButton;
};

}  // namespace TamUserInterface
