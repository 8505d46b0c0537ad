#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "flow/BaseBehaviour.h"

namespace TamGameplay {

/// The buttons of a collect / double / triple choice of a reward pop-up.
class VideoEarningsButtons : public TamCore::BaseBehaviour {
public:
    enum class ButtonTypePressed : int32_t { COLLECT = 1, DOUBLE = 2, TRIPLE = 3 };

    /// One button of the choice: its animator, caption, button and visual.
    struct ButtonConfig {
        Ink::Ref<Ink::UiAnimator> m_anim;
        Ink::Ref<Ink::Text> m_text;
        Ink::Ref<Ink::Button> m_button;
        Ink::Ref<Ink::GameObject> m_visual;

        /// Plays the named state on m_anim (when set).
        void PlayAnimation(const std::string& anim) const;
        /// Shows or hides m_visual.
        void SetActive(bool active) const;
        /// Sets the caption when there is one.
        void SetButtonText(const std::string& text) const;
        void SetButtonInteractable(bool interactable) const;

        template <class B>
        static void Reflect(B& b) {
            b.Field("m_anim", &ButtonConfig::m_anim)
                .Field("m_text", &ButtonConfig::m_text)
                .Field("m_button", &ButtonConfig::m_button)
                .Field("m_visual", &ButtonConfig::m_visual);
        }
    };

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_doubleButton", &VideoEarningsButtons::m_doubleButton)
            .Field("m_tripleButton", &VideoEarningsButtons::m_tripleButton)
            .Field("m_collectButton", &VideoEarningsButtons::m_collectButton);
    }

    ButtonConfig m_doubleButton;
    ButtonConfig m_tripleButton;
    ButtonConfig m_collectButton;
    int64_t m_amount = 0;
    ButtonTypePressed m_rewardPressed = ButtonTypePressed::COLLECT;
    ButtonTypePressed m_videoRewardTryingToShow = ButtonTypePressed::COLLECT;
    Ink::Callback<void(ButtonTypePressed, int32_t)> m_videoSuccess;
    Ink::Callback<void()> m_onAdFailed;
    Ink::Callback<void(ButtonTypePressed)> m_onButtonClicked;
    Ink::TaskHandle m_collectButtonDelay;
};

}  // namespace TamGameplay
