#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/IOfflineEarningsPopUp.h"
#include "economy/UpgradeData.h"
#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "flow/GameplayEvents.h"
#include "flow/MonoSingleton.h"

namespace TamGameplay {

/// The registry of named, levelled upgrades: level (persisted), configuration and hint flag per
/// name. It takes no money: callers pay through the bank, then call Upgrade. One upgrade may be
/// the offline-earnings upgrade, whose value is the coin income per minute while the game is away;
/// the away stamp is written (and saved) on pause and the earnings are offered on launch and
/// resume through the installed pop-up. Names must be registered first: an unknown name asserts
/// in debug builds and, in release, logs an error and reads as nothing. Main thread only.
class UpgradeManager : public TamCore::Utils::MonoSingleton<UpgradeManager> {
public:
    using StringDelegate = Ink::Callback<void(const std::string&)>;
    using BasicDelegate = Ink::Callback<void()>;
    /// Current Unix time in whole seconds.
    using Clock = std::function<int64_t()>;

    static constexpr int32_t MIN_TIME_AWAY = 60;
    static constexpr int32_t MAX_TIME_AWAY = 7200;
    static constexpr int32_t MAX_CHANCE_FREE_UPGRADE = 100;
    static constexpr const char* ITEM_UNLOCKED_EVENT = "item_unlocked";
    static constexpr const char* LEVEL_KEY = "upgrade_manager_upgrade";
    static constexpr const char* DECAY_KEY = "upgrade_decay";
    static constexpr const char* TIME_STAMP_KEY = "while_away_time_stamp";

    /// The upgrade's name after every level-up.
    static inline EventList<void(const std::string&), UpgradeManager> UpgradeUpgraded;
    /// Configure has run.
    static inline EventList<void(), UpgradeManager> Configured;

    /// Adds an upgrade (data is not owned and must outlive its use); its level is read from the
    /// store with defaultLevel as default. A second registration of a name is refused.
    void Register(const std::string& name, UpgradeData* upgradeData, int32_t defaultLevel = 0);
    /// Register, making this the offline-earnings upgrade with an away window of 60 to 7200 seconds.
    void RegisterOfflineEarnings(const std::string& name, UpgradeData* upgradeData, int32_t defaultLevel = 0);
    /// Call once after registering: offers offline earnings when active, then raises Configured.
    void Configure();

    /// True when name is registered.
    bool IsRegistered(const std::string& name) const { return m_upgradeIndex.count(name) > 0; }
    /// Current level, from 0.
    int32_t GetLevel(const std::string& name) const;
    /// Cost of level (negative: the current level); the largest amount for an unknown name.
    int64_t GetCost(const std::string& name, int32_t level = -1) const;
    /// Cost in the upgrade's number format inside its cost format ("$1,500").
    std::string GetCostFormatted(const std::string& name, int32_t level = -1) const;
    /// Value of level with the level cap and the stored decay applied.
    float GetValue(const std::string& name, int32_t level = -1) const;
    /// Curve value of level (no level cap, no stored decay) in the value formats ("13s").
    std::string GetValueFormatted(const std::string& name, int32_t level = -1) const;
    /// The display name (empty for an unknown upgrade).
    const std::string& GetName(const std::string& name) const;
    /// Sibling position of the upgrade's button; negative keeps the layout order.
    int32_t GetOrder(const std::string& name) const;
    /// True when capped (not internally) and the level has reached maxLevel.
    bool IsAtLevelCap(const std::string& name) const;
    /// Raises the level by one (no cap check: callers test IsAtLevelCap), stores it, raises
    /// UpgradeUpgraded and reports "item_unlocked".
    void Upgrade(const std::string& name, bool videoReward = false);
    /// One decay step: when decay is enabled and the decayed value is still above its minimum,
    /// adds the step to the stored decay and saves.
    void TryDecay(const std::string& name);

    /// Records whether the upgrade's hint arrow is showing.
    void SetUpgradeHintActive(const std::string& name, bool active);
    /// True when every registered upgrade's hint is showing (also when none is registered).
    bool AreAllHintsActive() const;

    /// Pass-through reads of the upgrade's cost record and data.
    int32_t GetGamesPlayedThisBootForVideoReward(const std::string& name) const;
    int32_t GetAttemptsWhilstAvailableBeforeUpgradeHint(const std::string& name) const;
    int32_t GetFreeUpgradeAfterUpgradingChance(const std::string& name) const;
    bool GetForceUpdateOnHint(const std::string& name) const;
    bool GetFreeUpgradeAfterUpgrading(const std::string& name) const;
    /// The upgrade's data, or null. Valid for the current call.
    UpgradeData* GetUpgradeData(const std::string& name) const;

    /// Name of the last upgrade levelled (empty when none or forgotten).
    const std::string& GetLastUpgradeType() const { return m_lastUpgrade; }
    /// Forgets the last upgrade when it is type.
    void LastUpgradePurchasedForVideo(const std::string& type);

    /// Stores now as the away stamp (after the player collected offline earnings).
    void ResetOfflineTime();
    /// Turns the pause stamp and the resume check on or off.
    void EnableOfflineEarnings(bool enabled) { m_hasOfflineEarnings = enabled; }
    /// Offers the earnings of the time since the away stamp when it is above the minimum (at most
    /// the maximum is paid) and no offline pop-up is showing. The stamp itself is left alone.
    void CheckOfflineEarnings();

    /// Installs the pop-up the check shows (shared by every manager; null removes it).
    static void SetOfflineEarningsPopUp(std::shared_ptr<IOfflineEarningsPopUp> popUp);
    /// Replaces the Unix clock (tests); an empty clock restores the system clock.
    static void SetClock(Clock clock);
    /// Current Unix time in whole seconds from the installed clock.
    static int64_t CurrentUnixTime();

    /// With offline earnings active and configured: pause stores and saves the stamp, resume runs the check.
    void OnApplicationPause(bool paused) override;

protected:
    void Init() override {}

private:
    int Find(const std::string& name, const char* operation) const;
    const UpgradeData* DataAt(int index) const;
    int32_t LevelFor(int index, int32_t level) const;
    void SendOrviaEvents(const std::string& name, int32_t level, bool videoReward);

    std::map<std::string, int32_t> m_upgradeIndex;
    std::vector<int32_t> m_upgradeLevel;
    std::vector<Ink::Ref<UpgradeData>> m_upgradeData;
    int32_t m_nUpgrades = 0;
    std::vector<bool> m_hintsActive;
    std::string m_offlineEarningsKey;
    bool m_initialised = false;
    float m_minTimeAway = 0.f;
    float m_maxTimeAway = 0.f;
    bool m_hasOfflineEarnings = false;
    std::string m_lastUpgrade;
};

}  // namespace TamGameplay
