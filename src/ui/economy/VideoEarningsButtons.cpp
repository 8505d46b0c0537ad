/*
 * Passes animation, visibility, caption and interactability on to the parts of one reward button.
 */
#include "ui/economy/VideoEarningsButtons.h"

namespace TamGameplay {

INK_REGISTER_TYPE_AS(VideoEarningsButtons, "VideoEarningsButtons");

// Like the other three helpers, this does nothing when its reference is empty, so a button may be
// set up without some parts.
void VideoEarningsButtons::ButtonConfig::PlayAnimation(const std::string& anim) const {
    if (Ink::UiAnimator* a = m_anim.Get()) a->Play(anim);
}

void VideoEarningsButtons::ButtonConfig::SetActive(bool active) const {
    if (Ink::GameObject* visual = m_visual.Get()) visual->SetActive(active);
}

void VideoEarningsButtons::ButtonConfig::SetButtonText(const std::string& text) const {
    if (Ink::Text* t = m_text.Get()) t->SetText(text);
}

void VideoEarningsButtons::ButtonConfig::SetButtonInteractable(bool interactable) const {
    if (Ink::Button* b = m_button.Get()) b->SetInteractable(interactable);
}

}  // namespace TamGameplay
