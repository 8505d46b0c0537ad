/*
 * Keeps the registered upgrades and answers by name for their level, cost, value and hints. Find
 * turns a name into a position shared by the parallel lists of levels, data and hint flags, so
 * Register appends to all three together. Queries feed the level into the UpgradeData curves,
 * while Upgrade and TryDecay change persisted state. Offline earnings must be registered before
 * Configure, which runs the first check; after that a pause stamps the time and a resume checks it
 * again.
 */
#include "economy/UpgradeManager.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <memory>

#include "economy/AmountMath.h"
#include "economy/NumberFormat.h"
#include "engine/base/Log.h"
#include "services/Canopy.h"
#include "services/Tamsel.h"

namespace TamGameplay {

using TamCore::Canopy;
using TamCore::Analytics::GenericEvent;

namespace {

// A function-local static is built on first use, so a clock can be installed even while other
// static objects are being initialised.
UpgradeManager::Clock& InstalledClock() {
    static UpgradeManager::Clock clock;
    return clock;
}

// Stays empty until something is installed; CheckOfflineEarnings handles that case with a warning.
std::shared_ptr<IOfflineEarningsPopUp>& InstalledPopUp() {
    static std::shared_ptr<IOfflineEarningsPopUp> popUp;
    return popUp;
}

int64_t SystemUnixTime() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Unlike std::clamp this is defined when an author sets min above max: min wins.
float ClampToRange(float v, float min, float max) {
    if (v < min) return min;
    if (v > max) return max;
    return v;
}

const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

}  // namespace

// Shares ownership, so the installed object lives at least until it is replaced. Passing null
// uninstalls it.
void UpgradeManager::SetOfflineEarningsPopUp(std::shared_ptr<IOfflineEarningsPopUp> popUp) {
    InstalledPopUp() = std::move(popUp);
}

void UpgradeManager::SetClock(Clock clock) { InstalledClock() = std::move(clock); }

// An empty clock means system time, so installing an empty one restores the default.
int64_t UpgradeManager::CurrentUnixTime() {
    const Clock& clock = InstalledClock();
    return clock ? clock() : SystemUnixTime();
}

// Returns the position or -1. Where asserts are compiled out, execution continues past an unknown
// name, so callers must test for -1 before indexing.
int UpgradeManager::Find(const std::string& name, const char* operation) const {
    auto it = m_upgradeIndex.find(name);
    if (it != m_upgradeIndex.end()) return it->second;
    Ink::Log::Error(std::string("UpgradeManager.") + operation + ": no upgrade named '" + name +
                    "'; Register it before use");
    assert(!"unknown upgrade name; Register it before use");
    return -1;
}

// Takes a position already checked by the caller. Null means the asset is gone, which callers
// answer with the same fallback as an unknown name.
const UpgradeData* UpgradeManager::DataAt(int index) const {
    const UpgradeData* data = m_upgradeData[static_cast<size_t>(index)].Get();
    if (!data) Ink::Log::Error("UpgradeManager: the data of an upgrade was destroyed; keep it alive while registered");
    return data;
}

// A negative level stands for the upgrade's current one; 0 or more is used as given, which lets a
// caller ask about a level not yet reached.
int32_t UpgradeManager::LevelFor(int index, int32_t level) const {
    return level < 0 ? m_upgradeLevel[static_cast<size_t>(index)] : level;
}

// Both refusals happen before any list is touched, so a failed call leaves the positions aligned.
void UpgradeManager::Register(const std::string& name, UpgradeData* upgradeData, int32_t defaultLevel) {
    if (m_upgradeIndex.count(name)) {
        Ink::Log::Error("UpgradeManager.Register: '" + name + "' is already registered; register each upgrade once");
        assert(!"upgrade registered twice; register each name once");
        return;
    }
    if (!upgradeData) {
        Ink::Log::Error("UpgradeManager.Register: '" + name + "' has no UpgradeData; pass its configuration asset");
        assert(!"upgrade registered without data");
        return;
    }
    m_upgradeIndex.emplace(name, m_nUpgrades);
    // A saved level beats the default: with 4 saved and a default of 0, the upgrade starts at 4.
    // The default itself is not written to the store.
    m_upgradeLevel.push_back(Tamsel::GetInt(LEVEL_KEY, defaultLevel, name));
    m_upgradeData.emplace_back(upgradeData);
    m_hintsActive.push_back(false);
    ++m_nUpgrades;
}

void UpgradeManager::RegisterOfflineEarnings(const std::string& name, UpgradeData* upgradeData, int32_t defaultLevel) {
    m_offlineEarningsKey = name;
    m_hasOfflineEarnings = true;
    m_minTimeAway = static_cast<float>(MIN_TIME_AWAY);
    m_maxTimeAway = static_cast<float>(MAX_TIME_AWAY);
    Register(name, upgradeData, defaultLevel);
}

// The flag is set first, which opens the pause hook; the offline check then runs before Configured
// is raised.
void UpgradeManager::Configure() {
    m_initialised = true;
    if (m_hasOfflineEarnings) CheckOfflineEarnings();
    if (Configured.Count() > 0) Configured.Raise();
}

int32_t UpgradeManager::GetLevel(const std::string& name) const {
    const int i = Find(name, "GetLevel");
    return i < 0 ? 0 : m_upgradeLevel[static_cast<size_t>(i)];
}

int64_t UpgradeManager::GetCost(const std::string& name, int32_t level) const {
    const int i = Find(name, "GetCost");
    const UpgradeData* data = i < 0 ? nullptr : DataAt(i);
    // Nothing can be bought when the upgrade is unknown.
    return data ? data->GetCost(LevelFor(i, level)) : AmountMath::MAX_AMOUNT;
}

// Formats in two steps: the number format shapes the cost, then the result replaces the
// placeholder in the cost format. A cost of 1500 with the default formats becomes "$1,500".
std::string UpgradeManager::GetCostFormatted(const std::string& name, int32_t level) const {
    const int i = Find(name, "GetCostFormatted");
    const UpgradeData* data = i < 0 ? nullptr : DataAt(i);
    if (!data) return {};
    const int64_t cost = data->GetCost(LevelFor(i, level));
    return NumberFormat::Composite(data->m_costFormat, NumberFormat::Format(cost, data->m_costNumberFormat));
}

float UpgradeManager::GetValue(const std::string& name, int32_t level) const {
    const int i = Find(name, "GetValue");
    const UpgradeData* data = i < 0 ? nullptr : DataAt(i);
    if (!data) return 0.f;
    float v = data->GetValue(LevelFor(i, level), true);
    const UpgradeDecayData& decay = data->m_decayData;
    // Subtracts the accumulated decay and keeps the result in range. With a curve value of 10 and
    // a range of 5 to 20, a decay of 4 gives 6, and a decay of 6 gives 4, which is raised to 5.
    if (decay.enabled) v = ClampToRange(v - Tamsel::GetFloat(DECAY_KEY, 0.f, name), decay.minValue, decay.maxValue);
    return v;
}

std::string UpgradeManager::GetValueFormatted(const std::string& name, int32_t level) const {
    const int i = Find(name, "GetValueFormatted");
    const UpgradeData* data = i < 0 ? nullptr : DataAt(i);
    if (!data) return {};
    // The text uses the uncapped curve value without the stored decay, so it can differ from what
    // GetValue returns.
    const float v = data->GetValue(LevelFor(i, level), false);
    return NumberFormat::Composite(data->m_valueFormat,
                                   NumberFormat::Format(static_cast<double>(v), data->m_valueNumberFormat));
}

const std::string& UpgradeManager::GetName(const std::string& name) const {
    const int i = Find(name, "GetName");
    const UpgradeData* data = i < 0 ? nullptr : DataAt(i);
    return data ? data->m_name : EmptyText();
}

int32_t UpgradeManager::GetOrder(const std::string& name) const {
    const int i = Find(name, "GetOrder");
    const UpgradeData* data = i < 0 ? nullptr : DataAt(i);
    return data ? data->m_order : -1;
}

bool UpgradeManager::IsAtLevelCap(const std::string& name) const {
    const int i = Find(name, "IsAtLevelCap");
    const UpgradeData* data = i < 0 ? nullptr : DataAt(i);
    if (!data) return false;
    const UpgradeLevelCap& cap = data->m_levelCap;
    // With maxLevel 10, level 9 is still open and level 10 is capped. An internal cap is not
    // reported here, so levels can still be bought while GetValue applies the cap to the value.
    return cap.isCapped && m_upgradeLevel[static_cast<size_t>(i)] >= cap.maxLevel && !cap.cappedInternal;
}

// Checks neither payment nor cap; the caller does both first, as UpgradeButton::CoinPurchase does.
void UpgradeManager::Upgrade(const std::string& name, bool videoReward) {
    const int i = Find(name, "Upgrade");
    if (i < 0) return;
    int32_t& level = m_upgradeLevel[static_cast<size_t>(i)];
    // Add32 pins the result, so the level cannot wrap round to a negative number.
    level = AmountMath::Add32(level, 1);
    Tamsel::SetInt(LEVEL_KEY, level, name);
    // Raised after the new level is in memory and in the store, so listeners read it through
    // GetLevel.
    if (UpgradeUpgraded.Count() > 0) UpgradeUpgraded.Raise(name);
    SendOrviaEvents(name, level, videoReward);
    m_lastUpgrade = name;
}

void UpgradeManager::SendOrviaEvents(const std::string& name, int32_t level, bool videoReward) {
    auto event = std::make_unique<GenericEvent>(ITEM_UNLOCKED_EVENT);
    event->SetStringParam(0, name + "_" + std::to_string(level));
    // Joins name and new level: reaching level 3 of "example_0" gives "example_0_3".
    event->SetStringParam(1, name);
    event->SetStringParam(2, videoReward ? "reward" : "currency");
    auto& analytics = Canopy::Analytics();
    const int key = analytics.AddEventWithKey(std::move(event));
    // The event is closed as soon as it is added, since an unlock is a single moment.
    analytics.CloseEventWithKey<GenericEvent>(key);
}

void UpgradeManager::TryDecay(const std::string& name) {
    const int i = Find(name, "TryDecay");
    const UpgradeData* data = i < 0 ? nullptr : DataAt(i);
    if (!data || !data->m_decayData.enabled) return;
    const float v = data->GetValue(m_upgradeLevel[static_cast<size_t>(i)], true);
    const float d = Tamsel::GetFloat(DECAY_KEY, 0.f, name);
    // Decay grows by one step while the decayed value is above the minimum. With a value of 10, a
    // minimum of 5 and a step of 2, it goes 0, 2, 4, 6 and then stops, because 10 - 6 is below 5.
    // The last step may overshoot; GetValue clamps it.
    if (data->m_decayData.minValue < v - d) {
        Tamsel::SetFloat(DECAY_KEY, d + data->m_decayData.decay, name);
        Tamsel::Save();
    }
}

void UpgradeManager::SetUpgradeHintActive(const std::string& name, bool active) {
    const int i = Find(name, "SetUpgradeHintActive");
    if (i >= 0) m_hintsActive[static_cast<size_t>(i)] = active;
}

// One registered upgrade whose hint was never switched on keeps this false, as flags start false.
// With no upgrades at all it is true.
bool UpgradeManager::AreAllHintsActive() const {
    return std::all_of(m_hintsActive.begin(), m_hintsActive.end(), [](bool active) { return active; });
}

int32_t UpgradeManager::GetGamesPlayedThisBootForVideoReward(const std::string& name) const {
    const int i = Find(name, "GetGamesPlayedThisBootForVideoReward");
    const UpgradeData* data = i < 0 ? nullptr : DataAt(i);
    return data ? data->m_cost.gamesPlayedThisBootBeforeAdsOffered : 0;
}

int32_t UpgradeManager::GetAttemptsWhilstAvailableBeforeUpgradeHint(const std::string& name) const {
    const int i = Find(name, "GetAttemptsWhilstAvailableBeforeUpgradeHint");
    const UpgradeData* data = i < 0 ? nullptr : DataAt(i);
    // The fallback of -1 is the value UpgradeButton reads as having no hint based on attempts.
    return data ? data->m_cost.attemptsWhilstAvailableBeforeUpgradeHint : -1;
}

int32_t UpgradeManager::GetFreeUpgradeAfterUpgradingChance(const std::string& name) const {
    const int i = Find(name, "GetFreeUpgradeAfterUpgradingChance");
    const UpgradeData* data = i < 0 ? nullptr : DataAt(i);
    return data ? data->m_cost.freeUpgradeAfterUpgradingChance : 0;
}

bool UpgradeManager::GetForceUpdateOnHint(const std::string& name) const {
    const int i = Find(name, "GetForceUpdateOnHint");
    const UpgradeData* data = i < 0 ? nullptr : DataAt(i);
    return data && data->m_cost.forceUpgradeOnHint;
}

bool UpgradeManager::GetFreeUpgradeAfterUpgrading(const std::string& name) const {
    const int i = Find(name, "GetFreeUpgradeAfterUpgrading");
    const UpgradeData* data = i < 0 ? nullptr : DataAt(i);
    return data && data->m_freeUpgradeAfterUpgrading;
}

// Goes around DataAt, so destroyed data comes back as null without that method's error line.
UpgradeData* UpgradeManager::GetUpgradeData(const std::string& name) const {
    const int i = Find(name, "GetUpgradeData");
    return i < 0 ? nullptr : m_upgradeData[static_cast<size_t>(i)].Get();
}

void UpgradeManager::LastUpgradePurchasedForVideo(const std::string& type) {
    // Forgets the last upgrade only if it is this one; a later upgrade of another type stays
    // recorded.
    if (m_lastUpgrade == type) m_lastUpgrade.clear();
}

// Makes the absence count from now.
void UpgradeManager::ResetOfflineTime() { Tamsel::SetLong(TIME_STAMP_KEY, CurrentUnixTime()); }

void UpgradeManager::CheckOfflineEarnings() {
    const int64_t now = CurrentUnixTime();
    // Without a stored stamp the time away is 0, so a first launch does not count as an absence.
    const int64_t stamp = Tamsel::GetLong(TIME_STAMP_KEY, now);
    const int64_t away = AmountMath::Sub(now, stamp);
    // The absence must be longer than the minimum; an equal one earns nothing.
    if (static_cast<double>(away) <= m_minTimeAway) return;
    // The upper limit is applied in double before narrowing, so a very long absence is cut to the
    // maximum first.
    const int32_t seconds = AmountMath::Truncate32(std::min(static_cast<double>(away), double{m_maxTimeAway}));
    IOfflineEarningsPopUp* popUp = InstalledPopUp().get();
    if (!popUp) {
        Ink::Log::Warning("UpgradeManager: " + std::to_string(seconds) +
                          " s of offline earnings are waiting but no pop-up is installed; see SetOfflineEarningsPopUp");
        return;
    }
    // A resume while the pop-up is still open does not open another.
    if (popUp->IsShowing()) return;
    // The upgrade's value is passed as the earnings per minute. The check leaves the stamp alone;
    // ResetOfflineTime or the next pause moves it.
    popUp->Show(seconds, GetValue(m_offlineEarningsKey));
}

void UpgradeManager::OnApplicationPause(bool paused) {
    // Before Configure a pause must not overwrite the stamp that the first check still has to
    // read.
    if (!m_hasOfflineEarnings || !m_initialised) return;
    if (paused) {
        // Saved at once: the store may already have written its pause save before this hook ran.
        Tamsel::SetLong(TIME_STAMP_KEY, CurrentUnixTime());
        Tamsel::Save();
    } else {
        CheckOfflineEarnings();
    }
}

}  // namespace TamGameplay

using TamGameplay::UpgradeManager;
INK_REGISTER_TYPE_AS(UpgradeManager, "UpgradeManager");
