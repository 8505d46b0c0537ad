/*
 * Chains UI animator states so that callers can act while the screen is covered. Each step starts
 * from the completion callback of the one before, and a state that cannot be played counts as
 * completed at once. DoFade runs the whole sequence, while DoUpFade and DoDownFade are its halves
 * for callers that decide themselves when to uncover.
 */
#include "ui/PopUpFullScreenFade.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"

namespace TamGameplay {

INK_REGISTER_TYPE_AS(PopUpFullScreenFade, "PopUpFullScreenFade");

void PopUpFullScreenFade::Play(const char* state, const Action& finished) {
    Ink::UiAnimator* animator = m_animator.Get();
    if (!animator || !animator->Play(state, finished)) {
        // Without the state the sequence would stall with the screen covered: go on at once.
        Ink::Log::Error("PopUpFullScreenFade: no UI animator state '" + std::string(state) + "'; check the template");
        finished();
    }
}

void PopUpFullScreenFade::DoFade(const Action& afterFadeInCallback, const Action& finishedCallBack) {
    if (m_doingFade) return;
    m_doingFade = true;
    Play(ANIM_FADEIN, Action::Lambda([this, afterFadeInCallback, finishedCallBack] {
        afterFadeInCallback();
        Play(ANIM_FADEOUT, Action::Lambda([this, finishedCallBack] {
            if (Ink::UiAnimator* a = m_animator.Get()) a->Play(ANIM_IDLE);
            // Cleared before the callback, so IsDoingFade is already false inside it.
            m_doingFade = false;
            finishedCallBack();
            Close();
        }, this));
    }, this));
}

void PopUpFullScreenFade::DoUpFade(const Action& afterFadeInCallback) { Play(ANIM_FADEIN, afterFadeInCallback); }

void PopUpFullScreenFade::DoDownFade(const Action& afterFadeInCallback, bool close) {
    Play(ANIM_FADEOUT, Action::Lambda([this, afterFadeInCallback, close] {
        afterFadeInCallback();
        // Destroying directly bypasses FinishClose, so the closed callback given to ShowPopup is
        // not called on that path.
        if (close) Close();
        else Ink::Destroy(gameObject());
    }, this));
}

}  // namespace TamGameplay
