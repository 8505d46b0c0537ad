/*
 * Runs the pop-up that offers the next progress reward and reports one Result to its caller.
 * Config picks the item, then ProgressFlowComplete either starts a timed close for a reward still
 * in progress or shows the video and decline buttons. Accepting or declining sets m_decided,
 * updates the reward source and resets the stored progress. The endings meet in
 * CloseAndTryCallback, which reports and closes. A static showing flag spans the time from Config
 * to OnDestroy.
 */
#include "rewards/PopUpProgressReward.h"

#include "economy/InventoryItemData.h"
#include "engine/core/Engine.h"
#include "engine/ui/AuthorEvent.h"
#include "engine/ui/Button.h"
#include "rewards/IProgressRewardable.h"
#include "rewards/ProgressRewardAnalytics.h"
#include "services/Tamsel.h"

namespace TamGameplay {

// An engine reset drops pop-ups without their hooks; the showing flag follows them.
class ProgressPopupFlagReset : public Ink::EngineSystem {
public:
    // The local static is initialised once, so the system is registered a single time however many
    // pop-ups call this.
    static void Ensure() {
        static ProgressPopupFlagReset* system = [] {
            auto* s = new ProgressPopupFlagReset();
            Ink::Engine::AddSystem(s);
            return s;
        }();
        (void)system;
    }
    void OnReset() override { PopUpProgressReward::s_isShowing = false; }
};

void PopUpProgressReward::Config(int32_t levelForOverride, const ProgressRewardManager::ResultCallback& callback) {
    m_levelCompleteCallback = callback;
    // Must come before the item is chosen below: ProgressRewardItem::Config may skip an item whose
    // progress is already full, and both then ask the source for the same next item.
    if (ProgressRewardItem* item = m_progressRewardItem.Get()) item->Config(levelForOverride, this);
    ProgressPopupFlagReset::Ensure();
    s_isShowing = true;
    m_registered = true;
    SetButtonsVisible(false, false);
    IProgressRewardable* source = ProgressRewardManager::Instance()->ProgressRewardable();
    m_itemToUnlock = source ? source->GetNextProgressRewardUnlock() : nullptr;
    if (!m_itemToUnlock) {
        // Nothing left to offer: callers normally check first, but never show an empty reward.
        m_decided = true;
        // The caller still gets its callback, with PopupNotShown; the showing flag stays set until
        // OnDestroy.
        CloseAndTryCallback(Result::PopupNotShown);
        return;
    }
    if (Ink::Image* icon = m_iconImage.Get()) icon->SetSprite(m_itemToUnlock->displayImage);
}

void PopUpProgressReward::SetButtonsVisible(bool video, bool noThanks) {
    if (Ink::GameObject* go = m_rewardedVideoButton.Get()) go->SetActive(video);
    if (Ink::GameObject* go = m_noThanksButton.Get()) go->SetActive(noThanks);
}

// Ignored once a choice is made or when Config found no item, so no flow starts on a pop-up that
// is ending.
void PopUpProgressReward::ProgressFlowComplete(bool hasUnlocked) {
    if (m_decided || !m_itemToUnlock) return;
    if (!hasUnlocked) StartCoroutine(StillLockedFlow());
    else m_missOutCoroutine = StartCoroutine(UnlockedFlow());
}

// Offers the choice and counts it as an offered ad. No timer closes the pop-up from here; it waits
// for the player.
Ink::Task PopUpProgressReward::UnlockedFlow() {
    SetButtonsVisible(true, false);
    Tamsel::IncreaseRewardAdOfferedCount();
    ProgressRewardManager::SendItemAtTargetPercent(m_itemToUnlock->clientID);
    SetButtonsVisible(true, true);
    co_await Ink::NextFrame{};
}

Ink::Task PopUpProgressReward::StillLockedFlow() {
    co_await Ink::WaitForSecondsRealtime{CONTINUE_DELAY};
    CloseAndTryCallback(Result::RewardInProgress);
}

void PopUpProgressReward::OnRewardVideoComplete() {
    if (m_decided || !m_itemToUnlock) return;
    // Set before awarding, so a repeated completion or a late decline returns at its guard.
    m_decided = true;
    AwardItem();
}

void PopUpProgressReward::AwardItem() {
    ProgressRewardAnalytics::Send(m_itemToUnlock->clientID, true);
    // The reward is given here, before the delayed close, so leaving early cannot lose it.
    const std::string id = m_itemToUnlock->clientID;
    if (IProgressRewardable* source = ProgressRewardManager::Instance()->ProgressRewardable())
        source->UnlockItemWithClientId(id, true);
    // Progress left at the target would make ProgressRewardItem::Config skip this item if the
    // source offered it again.
    ProgressRewardManager::SetNewProgressForClientID(id, 0.f);
    HideButtonsAndMoveForward();
}

// Removes all buttons, including inactive ones, so nothing can be pressed during the delay before
// the pop-up closes with AdRewardShown.
void PopUpProgressReward::HideButtonsAndMoveForward() {
    StopCoroutine(m_missOutCoroutine);
    m_missOutCoroutine = {};
    for (Ink::Button* button : gameObject()->GetComponentsInChildren<Ink::Button>(true)) {
        button->SetInteractable(false);
        button->gameObject()->SetActive(false);
    }
    StartCoroutine(CloseAfter(m_rewardAdSuccessCloseDelayInSeconds, Result::AdRewardShown));
}

Ink::Task PopUpProgressReward::CloseAfter(float seconds, Result result) {
    co_await Ink::WaitForSeconds{seconds};
    CloseAndTryCallback(result);
}

// Unlike an award, declining closes at once, with no delay to show a result.
void PopUpProgressReward::OnNoThanksPressed() {
    if (m_decided || !m_itemToUnlock) return;
    m_decided = true;
    const std::string id = m_itemToUnlock->clientID;
    ProgressRewardAnalytics::Send(id, false);
    if (IProgressRewardable* source = ProgressRewardManager::Instance()->ProgressRewardable())
        source->SkipItemWithClientId(id);
    ProgressRewardManager::SetNewProgressForClientID(id, 0.f);
    CloseAndTryCallback(Result::RewardRejected);
}

// The first call to get past IsClosing delivers the result. Setting m_decided here covers endings
// without a choice, such as StillLockedFlow. The callback is copied and cleared before it runs, so
// re-entry cannot report twice.
void PopUpProgressReward::CloseAndTryCallback(Result result) {
    if (IsClosing()) return;
    m_decided = true;
    ProgressRewardManager::ResultCallback callback = m_levelCompleteCallback;
    m_levelCompleteCallback = {};
    if (callback) callback(result);
    Close();
}

void PopUpProgressReward::OnDestroy() {
    // Only a pop-up that went through Config clears the flag; destroying an unconfigured one
    // leaves another's flag alone.
    if (m_registered) s_isShowing = false;
    m_registered = false;
    PopUpBase::OnDestroy();
}

}  // namespace TamGameplay

using TamGameplay::PopUpProgressReward;
INK_REGISTER_TYPE(PopUpProgressReward);
INK_REGISTER_METHOD(PopUpProgressReward, OnRewardVideoClicked);
INK_REGISTER_METHOD(PopUpProgressReward, OnRewardVideoComplete);
INK_REGISTER_METHOD(PopUpProgressReward, OnNoThanksPressed);
