/*
 * Plays the hint's in animation at the start and on release, and its out animation on a press;
 * completion deactivates the whole object.
 */
#include "ui/capture/CPIFTUE.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiAnimator.h"
#include "ui/capture/CPICompletedEvent.h"

INK_REGISTER_TYPE(CPIFTUE);

using TamGameplay::TouchArea;

void CPIFTUE::Awake() {
    TouchArea::Input += TouchArea::InputEvent(this, &CPIFTUE::OnInput);
    CPICompletedEvent::CPILevelComplete += Ink::Callback<void()>(this, &CPIFTUE::OnLevelComplete);
    m_uiAnimator = Ink::Ref<Ink::UiAnimator>(GetComponent<Ink::UiAnimator>());
    // Needs the animator ref set just above, or PlayState would do nothing.
    PlayState(ANIM_CPI_FTUE_IN);
}

// Mirrors Awake, so the shared event lists do not keep calling a destroyed object.
void CPIFTUE::OnDestroy() {
    TouchArea::Input -= TouchArea::InputEvent(this, &CPIFTUE::OnInput);
    CPICompletedEvent::CPILevelComplete -= Ink::Callback<void()>(this, &CPIFTUE::OnLevelComplete);
}

void CPIFTUE::OnInput(TouchArea::PressType press) {
    PlayState(press == TouchArea::PressType::DOWN ? ANIM_CPI_FTUE_OUT : ANIM_CPI_FTUE_IN);
}

void CPIFTUE::OnLevelComplete() { gameObject()->SetActive(false); }

void CPIFTUE::PlayState(const char* state) {
    if (auto* animator = m_uiAnimator.Get()) animator->Play(state);
}
