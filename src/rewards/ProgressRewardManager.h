#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Callback.h"
#include "flow/GameplayEvents.h"
#include "flow/MonoSingleton.h"

namespace TamGameplay {

class IProgressRewardable;

/// The registry of progress towards free items. It owns no items: it works through the
/// IProgressRewardable on its own scene object, else the cosmetic manager. Progress per item is
/// kept in the key-value store. The feature is switched off here: IsEnabled is false, the
/// increases are 0 and TryDoUnlockFlow never shows the pop-up. Main thread only.
class ProgressRewardManager : public TamCore::Utils::MonoSingleton<ProgressRewardManager> {
public:
    enum class Result : int32_t { AdRewardShown = 0, RewardRejected = 1, RewardInProgress = 2, PopupNotShown = 3 };
    using ResultCallback = Ink::Callback<void(Result)>;

    static constexpr float TARGET_PERCENT = 100.f;
    static constexpr const char* PROGRESS_KEY = "progress_reward_current_progress";
    /// Levels between two progress-reward items.
    static constexpr int32_t LEVELS_PER_REWARD = 5;

    static inline EventList<void(), ProgressRewardManager> ItemFillStartedEvent;
    /// (clientID, unlocked).
    static inline EventList<void(const std::string&, bool), ProgressRewardManager> ItemFillEndedEvent;
    static inline EventList<void(const std::string&), ProgressRewardManager> ItemAtTargetPercent;

    /// The item source; null when neither a sibling source nor a cosmetic manager exists.
    IProgressRewardable* ProgressRewardable() const;
    bool IsEnabled() const { return false; }
    int32_t GetRewardIncreaseForLevel(int32_t /*levelCompletionIndex*/) const { return 0; }

    /// Stored progress in percent (0..100), default 0.
    static float GetRewardProgressFromClientID(const std::string& clientID);
    static void SetNewProgressForClientID(const std::string& clientID, float progress);
    static bool HasProgressedEnoughToUnlock(const std::string& clientID);
    static void UserSkippedReward(const std::string& clientID) { SetNewProgressForClientID(clientID, 0.f); }
    /// Calls back PopupNotShown when every item is unlocked, or when no pop-up is showing; does
    /// nothing while one shows and items are left.
    void TryDoUnlockFlow(int32_t levelForOverride, const ResultCallback& callback);
    /// Level at which the index-th progress-reward item unlocks; 0 for a negative index.
    static int32_t GetUnlockByIndex(int index);

    static void SendItemFillStartedEvent();
    static void SendItemFillEndedEvent(const std::string& clientID, bool unlocked);
    static void SendItemAtTargetPercent(const std::string& clientID);

protected:
    void Init() override;

private:
    int32_t GetDefaultReward() const { return 0; }

    Ink::Ref<Ink::Component> m_progressRewardable;
    bool m_useCosmetics = false;
};

}  // namespace TamGameplay
