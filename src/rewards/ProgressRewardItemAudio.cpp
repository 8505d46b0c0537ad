/*
 * Ties the fill sound to the manager's static events: Awake subscribes to both, the start event
 * plays the clip and the end event stops it.
 */
#include "rewards/ProgressRewardItemAudio.h"

#include "rewards/ProgressRewardManager.h"
#include "services/Tamsel.h"

namespace TamGameplay {

using FillEndedDelegate = Ink::Callback<void(const std::string&, bool)>;

void ProgressRewardItemAudio::Awake() {
    ProgressRewardManager::ItemFillStartedEvent += Ink::Callback<void()>(this, &ProgressRewardItemAudio::FillStarted);
    ProgressRewardManager::ItemFillEndedEvent += FillEndedDelegate(this, &ProgressRewardItemAudio::FillEnded);
}

void ProgressRewardItemAudio::OnDestroy() {
    // The event lists are static and outlive this component, so both handlers must come off here.
    ProgressRewardManager::ItemFillStartedEvent -= Ink::Callback<void()>(this, &ProgressRewardItemAudio::FillStarted);
    ProgressRewardManager::ItemFillEndedEvent -= FillEndedDelegate(this, &ProgressRewardItemAudio::FillEnded);
    BaseBehaviour::OnDestroy();
}

void ProgressRewardItemAudio::FillStarted() { Tamsel::PlaySFX(&m_fillSound, 0, true, true, {}, 2, 1.f); }

// This 2 is the same number that FillStarted passes to PlaySFX; change both together.
void ProgressRewardItemAudio::FillEnded(const std::string&, bool) { Tamsel::StopSFX(2); }

}  // namespace TamGameplay

using TamGameplay::ProgressRewardItemAudio;
INK_REGISTER_TYPE(ProgressRewardItemAudio);
