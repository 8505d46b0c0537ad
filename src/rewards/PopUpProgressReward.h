#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Image.h"
#include "rewards/ProgressRewardItem.h"
#include "rewards/ProgressRewardManager.h"
#include "ui/PopUpBase.h"

namespace TamGameplay {

/// Shows the next progress-reward item with its progress; at 100 % it offers the item for a
/// rewarded video or lets the player decline it (the item is then skipped). Its timed flows run
/// on the pop-up itself, so closing or destroying it cancels them.
class PopUpProgressReward : public TamCore::UI::PopUpBase {
public:
    using Result = ProgressRewardManager::Result;
    static constexpr const char* PREFAB_NAME = "Prefabs/Popups/PopUpProgressReward";
    static constexpr float CONTINUE_DELAY = 2.f;

    /// Configures the item display and takes the item to offer; with none left it closes at
    /// once with PopupNotShown.
    void Config(int32_t levelForOverride, const ProgressRewardManager::ResultCallback& callback = {});
    /// Still locked: closes with RewardInProgress after 2 s of real time. Unlocked: offers the choice.
    virtual void ProgressFlowComplete(bool hasUnlocked);
    /// The ad itself is the caller's; in this build the video button calls OnRewardVideoComplete.
    virtual void OnRewardVideoClicked() {}
    /// Awards the item once: unlocked and equipped, progress reset, closed after the award delay.
    void OnRewardVideoComplete();
    /// Declined: the item is skipped, its progress reset, closed with RewardRejected.
    virtual void OnNoThanksPressed();
    static bool IsShowing() { return s_isShowing; }
    InventoryItemData* ItemToUnlock() const { return m_itemToUnlock; }

    void OnDestroy() override;

    template <class B>
    static void Reflect(B& b) {
        PopUpBase::Reflect(b);
        b.Field("m_progressRewardItem", &PopUpProgressReward::m_progressRewardItem)
            .Field("m_rewardedVideoButton", &PopUpProgressReward::m_rewardedVideoButton)
            .Field("m_noThanksButton", &PopUpProgressReward::m_noThanksButton)
            .Field("m_rewardAdSuccessCloseDelayInSeconds", &PopUpProgressReward::m_rewardAdSuccessCloseDelayInSeconds)
            .Field("m_iconImage", &PopUpProgressReward::m_iconImage);
    }

private:
    Ink::Task UnlockedFlow();
    Ink::Task StillLockedFlow();
    Ink::Task CloseAfter(float seconds, Result result);
    void AwardItem();
    void HideButtonsAndMoveForward();
    void CloseAndTryCallback(Result result);
    void SetButtonsVisible(bool video, bool noThanks);

    Ink::Ref<ProgressRewardItem> m_progressRewardItem;
    Ink::Ref<Ink::GameObject> m_rewardedVideoButton;
    Ink::Ref<Ink::GameObject> m_noThanksButton;
    float m_rewardAdSuccessCloseDelayInSeconds = 1.f;
    Ink::Ref<Ink::Image> m_iconImage;
    InventoryItemData* m_itemToUnlock = nullptr;
    Ink::TaskHandle m_missOutCoroutine;
    ProgressRewardManager::ResultCallback m_levelCompleteCallback;
    bool m_decided = false;  // awarded, declined or closing: a second choice does nothing
    bool m_registered = false;

    static inline bool s_isShowing = false;
    friend class ProgressPopupFlagReset;
};

}  // namespace TamGameplay
