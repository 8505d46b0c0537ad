/*
 * Plays the animations of one key slot, with a sound and a callback after the awarded one.
 */
#include "rewards/PrizeBoxKeyCell.h"

#include "engine/core/GameObject.h"
#include "services/AudioSoundList.h"
#include "services/Canopy.h"
#include "services/Tamsel.h"

namespace TamGameplay {

void PrizeBoxKeyCell::PlayRewardedAnim(const Action& callback) {
    Ink::UiAnimator* anim = m_anim.Get();
    // Captures the callback by value because the animation ends after this method has returned.
    auto finished = Ink::UiAnimator::Finished::Lambda([callback] {
        if (const auto* sounds = TamCore::Canopy::Audio().AudioSoundList())
            Tamsel::PlayOneShotSFX(&sounds->PrizeBoxKeyUnlocked, 1.f, 2, 1.f);
        if (callback) callback();
    }, this);
    // If the animation cannot start, the sound and callback follow at once, so the caller is not
    // left waiting.
    if (!anim || !anim->Play(ANIM_PRIZECHEST_KEYAWARDED, finished)) finished();
}

void PrizeBoxKeyCell::PlayLockedAnim() {
    if (Ink::UiAnimator* anim = m_anim.Get()) anim->Play(ANIM_PRIZECHEST_KEYLOCKED);
}

void PrizeBoxKeyCell::PlayUnlockedAnim() {
    if (Ink::UiAnimator* anim = m_anim.Get()) anim->Play(ANIM_PRIZECHEST_KEYUNLOCKED);
}

}  // namespace TamGameplay

using TamGameplay::PrizeBoxKeyCell;
INK_REGISTER_TYPE(PrizeBoxKeyCell);
