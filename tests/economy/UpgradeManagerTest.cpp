/*
 * Drives the upgrade registry through the life of a player's save: registering upgrades, raising
 * levels, decaying values and offering income for time spent away. Records come in as UpgradeData,
 * built in code or loaded from a JSON asset, and are addressed by name, while levels, decay and
 * the time stamp are read back through Tamsel. Tests end a session with Restart or Kill, then
 * fetch the registry and register again, and the stored entries carry over. The current time is
 * m_now, so a test moves the clock by assigning to it.
 */
#include "EconomyFixture.h"

#include <limits>

#include "economy/LocalBank.h"
#include "economy/OfflineEarnings.h"
#include "economy/ProjectUpgrades.h"
#include "economy/UpgradeManager.h"
#include "engine/base/Log.h"
#include "services/Tamsel.h"

using namespace TamGameplay;
using TamCore::Canopy;
using Names = std::vector<std::string>;

namespace {

// Stands in for the pop-up and records each offer. It counts as showing from Show until a test
// clears m_showing, which lets a test check that an open pop-up holds back a second offer.
class FakePopUp : public IOfflineEarningsPopUp {
public:
    bool IsShowing() const override { return m_showing; }
    void Show(int32_t time, float earningsPerMinute) override {
        m_showing = true;
        m_shown.emplace_back(time, earningsPerMinute);
    }
    bool m_showing = false;
    std::vector<std::pair<int32_t, float>> m_shown;
};

// An upgrade worth 3 whose value decays by step, kept within [minValue, maxValue].
void MakeDecaying(UpgradeData& data, float minValue, float maxValue, float step) {
    data.m_value.initialValue = 3.f;
    UpgradeDecayData decay;
    decay.enabled = true;
    decay.minValue = minValue;
    decay.maxValue = maxValue;
    decay.decay = step;
    data.SetDecaySettings(decay);
}

class UpgradeManagerTest : public InkTest::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        m_popUp = std::make_shared<FakePopUp>();
        // The pop-up has to be in place before Launch, because an offer can already come out of
        // that call.
        UpgradeManager::SetOfflineEarningsPopUp(m_popUp);
        m_income.m_value.initialValue = 2.5f;
        m_income.m_value.increaseValue = 1.f;
    }
    /// A fresh launch: a new registry with the offline-earnings upgrade, configured.
    UpgradeManager* Launch() {
        // Fetched anew on each call, since a pointer obtained before Kill or Restart belongs to
        // the earlier session.
        UpgradeManager* upgrades = UpgradeManager::Instance();
        upgrades->RegisterOfflineEarnings(ProjectUpgrades::OFFLINE_EARNINGS, &m_income);
        upgrades->Configure();
        return upgrades;
    }

    std::shared_ptr<FakePopUp> m_popUp;
    UpgradeData m_income;
};

// The first upgrade is an ordinary purchase and the second, flagged true, a reward. Both add one
// level, store it and raise the event with the upgrade's name.
TEST_F(UpgradeManagerTest, UpgradeStoresTheLevelRaisesAndReports) {
    UpgradeData data;
    auto* upgrades = UpgradeManager::Instance();
    upgrades->Register(ProjectUpgrades::UPGRADE_EXAMPLE0, &data);
    Names raised;
    UpgradeManager::UpgradeUpgraded += UpgradeManager::StringDelegate::Lambda(
        [&](const std::string& name) { raised.push_back(name); }, Listener());

    upgrades->Upgrade("example_0");
    upgrades->Upgrade("example_0", true);
    EXPECT_EQ(upgrades->GetLevel("example_0"), 2);
    EXPECT_EQ(Tamsel::GetInt(UpgradeManager::LEVEL_KEY, -1, "example_0"), 2);
    EXPECT_EQ(raised, (Names{"example_0", "example_0"}));
    EXPECT_EQ(upgrades->GetLastUpgradeType(), "example_0");
    upgrades->LastUpgradePurchasedForVideo("example_0");
    EXPECT_EQ(upgrades->GetLastUpgradeType(), "");

    // The first parameter ends in the level reached, not the one left: going from 0 to 1 sends
    // example_0_1. The third tells a purchase from a reward.
    const auto events = m_events.Named(UpgradeManager::ITEM_UNLOCKED_EVENT);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["params"], nlohmann::json::parse(
        R"({"string_0":"example_0_1","string_1":"example_0","string_2":"currency"})"));
    EXPECT_EQ(events[1]["params"]["string_0"], "example_0_2");
    EXPECT_EQ(events[1]["params"]["string_2"], "reward");

    Restart();
    upgrades = UpgradeManager::Instance();
    upgrades->Register("example_0", &data, 7);
    EXPECT_EQ(upgrades->GetLevel("example_0"), 2) << "the stored level wins over the default";
    // Nothing was stored under this name, so the default of 7 applies.
    upgrades->Register("example_1", &data, 7);
    EXPECT_EQ(upgrades->GetLevel("example_1"), 7);
}

// Contrasts the two kinds of cap. A plain cap is reported by IsAtLevelCap once level 5 is reached,
// and stopping the purchase is left to the caller. An internal cap is not reported even at level
// 9, but it holds the numeric value at its level 5 figure.
TEST_F(UpgradeManagerTest, LevelCapsAndFormattedTexts) {
    UpgradeData data;
    data.m_cost.initialValue = 1500;
    data.m_value.initialValue = 12.6f;
    data.m_value.increaseValue = 1.f;
    UpgradeLevelCap cap;
    cap.isCapped = true;
    cap.maxLevel = 5;
    data.SetUpgradeLevelCapObject(cap);
    UpgradeData internal;
    internal.SetUpgradeValueObject(data.m_value);
    cap.cappedInternal = true;
    internal.SetUpgradeLevelCapObject(cap);

    auto* upgrades = UpgradeManager::Instance();
    upgrades->Register("capped", &data, 4);
    upgrades->Register("internal", &internal, 9);
    // The record sets no formats and no name, so the dollar sign, the s suffix and the name text
    // are defaults.
    EXPECT_EQ(upgrades->GetCostFormatted("capped"), "$1,500");
    EXPECT_EQ(upgrades->GetValueFormatted("capped", 0), "13s");
    EXPECT_EQ(upgrades->GetName("capped"), "override me");

    EXPECT_FALSE(upgrades->IsAtLevelCap("capped"));
    upgrades->Upgrade("capped");
    EXPECT_TRUE(upgrades->IsAtLevelCap("capped"));
    upgrades->Upgrade("capped");
    EXPECT_EQ(upgrades->GetLevel("capped"), 6) << "Upgrade itself does not check the cap";

    EXPECT_FALSE(upgrades->IsAtLevelCap("internal"));
    EXPECT_FLOAT_EQ(upgrades->GetValue("internal"), upgrades->GetValue("internal", 5));
    // Frozen at level 5 the value is 12.6 + 5 = 17.6. The text below works from 12.6 + 9 = 21.6
    // and rounds that to 22.
    EXPECT_FLOAT_EQ(upgrades->GetValue("internal"), 17.6f);
    EXPECT_EQ(upgrades->GetValueFormatted("internal"), "22s") << "the text shows the level-9 curve value";
}

// The stored amount d grows by 0.75 per TryDecay, and GetValue returns 3 - d clamped to 1..2.5.
// Three calls bring d to 2.25; the fourth finds 3 - 2.25 = 0.75, already below the minimum, and
// stores nothing. Without that stop d would go on growing unseen behind the clamp.
TEST_F(UpgradeManagerTest, StoredDecayLowersTheValueUntilTheMinimumAndIsSaved) {
    UpgradeData data;
    MakeDecaying(data, 1.f, 2.5f, 0.75f);
    auto* upgrades = UpgradeManager::Instance();
    upgrades->Register("fuel", &data);
    EXPECT_FLOAT_EQ(upgrades->GetValue("fuel"), 2.5f) << "clamped to the decay range";

    const float expected[] = {2.25f, 1.5f, 1.f, 1.f};  // 3 - 0.75 n, then clamped at 1
    for (float e : expected) {
        upgrades->TryDecay("fuel");
        EXPECT_FLOAT_EQ(upgrades->GetValue("fuel"), e);
    }
    EXPECT_FLOAT_EQ(Tamsel::GetFloat(UpgradeManager::DECAY_KEY, 0.f, "fuel"), 2.25f) << "stops once v - d <= min";

    Kill();
    upgrades = UpgradeManager::Instance();
    upgrades->Register("fuel", &data);
    // Upgrading raises the level but must leave the accumulated decay alone.
    upgrades->Upgrade("fuel");
    EXPECT_FLOAT_EQ(Tamsel::GetFloat(UpgradeManager::DECAY_KEY, 0.f, "fuel"), 2.25f) << "saved, and kept by Upgrade";
}

// A step requires v - d to be strictly above the minimum. If equality were accepted, d would end
// at 3 while the clamped value still read 1, so the stored amount has to be checked as well as the
// value.
TEST_F(UpgradeManagerTest, DecayStopsWhenTheDecayedValueEqualsTheMinimum) {
    UpgradeData data;
    MakeDecaying(data, 1.f, 5.f, 1.f);
    auto* upgrades = UpgradeManager::Instance();
    upgrades->Register("fuel", &data);
    for (int i = 0; i < 4; ++i) upgrades->TryDecay("fuel");
    // Steps at v - d = 3 and 2; at exactly 1 (the minimum) no further step is stored.
    EXPECT_FLOAT_EQ(Tamsel::GetFloat(UpgradeManager::DECAY_KEY, 0.f, "fuel"), 2.f);
    EXPECT_FLOAT_EQ(upgrades->GetValue("fuel"), 1.f);
}

// Time away is m_now minus the stored stamp. An offer needs more than 60 s, and the seconds passed
// to the pop-up are limited to 7200. A stamp in the future gives a negative span and no offer.
TEST_F(UpgradeManagerTest, OfflineEarningsForTheTimeAway) {
    struct Case { const char* name; int64_t away; std::vector<std::pair<int32_t, float>> shown; };
    const Case cases[] = {
        {"at the minimum", 60, {}},
        {"just above", 61, {{61, 2.5f}}},
        {"paid up to two hours", 10'000, {{7200, 2.5f}}},
        {"clock moved back", -500, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts with the previous session ended and the pop-up empty and closed; an
        // offer left open by the row before would block this one.
        Kill();
        m_popUp->m_shown.clear();
        m_popUp->m_showing = false;
        Tamsel::SetLong(UpgradeManager::TIME_STAMP_KEY, m_now - c.away);
        Launch();
        EXPECT_EQ(m_popUp->m_shown, c.shown);
    }

    Kill();
    // Reading a missing stamp as 0 would look like a very long absence and offer the full two
    // hours.
    Canopy::Core().DeleteKey(UpgradeManager::TIME_STAMP_KEY);
    m_popUp->m_shown.clear();
    Launch();
    EXPECT_TRUE(m_popUp->m_shown.empty()) << "a first launch has no stamp";
}

// Follows one absence to its end: pausing writes the stamp, the next launch offers the hour, and
// collecting pays it and moves the stamp forward.
TEST_F(UpgradeManagerTest, PauseSavesA64BitStampAndResumePaysOnce) {
    m_now = 5'000'000'000;  // beyond 32 bits
    UpgradeManager* upgrades = Launch();
    Ink::Engine::SetPaused(true);
    Kill();  // the player swipes the app away while it is paused
    // Cut to 32 bits, the stamp would read 705,032,704 here.
    EXPECT_EQ(Tamsel::GetLong(UpgradeManager::TIME_STAMP_KEY, 0), 5'000'000'000);

    m_now += 3600;
    upgrades = Launch();
    ASSERT_EQ(m_popUp->m_shown.size(), 1u);
    EXPECT_EQ(m_popUp->m_shown[0].first, 3600);
    Ink::Engine::SetPaused(false);
    EXPECT_EQ(m_popUp->m_shown.size(), 1u) << "not offered twice while the pop-up is up";

    LocalBank* bank = Ink::GameObject::Create("Bank")->AddComponent<LocalBank>();
    const int64_t amount = OfflineEarnings::Amount(m_popUp->m_shown[0].first, m_popUp->m_shown[0].second);
    EXPECT_EQ(amount, 120) << "60 minutes at 2.5 rounded to 2";
    OfflineEarnings::Collect(amount);
    // Left open, the pop-up would hold back further offers by itself, and the checks below would
    // pass without testing the new stamp or the disabled flag.
    m_popUp->m_showing = false;
    EXPECT_EQ(bank->Money(), 120);
    EXPECT_EQ(Tamsel::GetLong(UpgradeManager::TIME_STAMP_KEY, 0), m_now) << "collecting resets the stamp";
    // The stamp now equals m_now, so no time has passed and the same hour cannot be offered again.
    upgrades->CheckOfflineEarnings();
    EXPECT_EQ(m_popUp->m_shown.size(), 1u);
    upgrades->EnableOfflineEarnings(false);
    // Another hour is enough for an offer, so the disabled flag alone has to prevent it.
    m_now += 3600;
    Ink::Engine::SetPaused(false);
    EXPECT_EQ(m_popUp->m_shown.size(), 1u) << "disabled: resume offers nothing";
}

// Each nested JSON object fills one record of the upgrade. Cost at level 2 is 100 * 1.5^2 = 225.
// Value at level 10 reads the last manual entry and gives 7 - 1 * 2 = 5, inside the decay range
// 0..100. Registered at level 4 with maxLevel 4, the upgrade is at its cap from the start.
TEST_F(UpgradeManagerTest, AnAuthoredAssetLoadsEveryRecord) {
    WriteAsset("Configs/Economy/Engine", {
        {"type", "UpgradeData"}, {"m_name", "Engine"}, {"m_costFormat", "{0} coins"}, {"m_order", 2},
        {"m_cost", {{"exponential", true}, {"initialValue", 100}, {"increaseValue", 1.5},
                    {"attemptsWhilstAvailableBeforeUpgradeHint", 3}, {"forceUpgradeOnHint", true}}},
        {"m_value", {{"manualEntry", {5, 6, 7}}, {"decay", 1}}},
        {"m_levelCap", {{"isCapped", true}, {"maxLevel", 4}}},
        {"m_decayData", {{"enabled", true}, {"minValue", 0}, {"maxValue", 100}, {"decay", 0.5}}},
        {"m_freeUpgradeAfterUpgrading", true}});
    auto* data = Ink::Resources::Load<UpgradeData>("Configs/Economy/Engine");
    ASSERT_NE(data, nullptr);
    auto* upgrades = UpgradeManager::Instance();
    upgrades->Register("engine", data, 4);
    EXPECT_EQ(upgrades->GetName("engine"), "Engine");
    EXPECT_EQ(upgrades->GetCostFormatted("engine", 2), "225 coins");
    EXPECT_FLOAT_EQ(upgrades->GetValue("engine", 10), 5.f);
    EXPECT_TRUE(upgrades->IsAtLevelCap("engine"));
    EXPECT_EQ(upgrades->GetOrder("engine"), 2);
    EXPECT_EQ(upgrades->GetAttemptsWhilstAvailableBeforeUpgradeHint("engine"), 3);
    EXPECT_TRUE(upgrades->GetForceUpdateOnHint("engine"));
    EXPECT_TRUE(upgrades->GetFreeUpgradeAfterUpgrading("engine"));
    EXPECT_EQ(upgrades->GetValueFormatted("engine", 0), "5s") << "defaults kept for unset fields";
}

// An empty registry answers true to AreAllHintsActive; after that, a single inactive hint is
// enough to make it false.
TEST_F(UpgradeManagerTest, HintsAndMisuse) {
    auto* upgrades = UpgradeManager::Instance();
    EXPECT_TRUE(upgrades->AreAllHintsActive()) << "none registered";
    UpgradeData data;
    data.m_cost.attemptsWhilstAvailableBeforeUpgradeHint = -1;
    upgrades->Register("a", &data);
    upgrades->Register("b", &data);
    upgrades->SetUpgradeHintActive("a", true);
    EXPECT_FALSE(upgrades->AreAllHintsActive());
    upgrades->SetUpgradeHintActive("b", true);
    EXPECT_TRUE(upgrades->AreAllHintsActive());
    EXPECT_EQ(upgrades->GetAttemptsWhilstAvailableBeforeUpgradeHint("a"), -1);

    Ink::LogCapture log;
    // In a debug build the statement runs in a child process that has to die with this text, so
    // the registry here is untouched. In a release build it runs in place, and the next check
    // shows that the second registration, with level 3, was ignored.
    EXPECT_DEBUG_DEATH(upgrades->Register("a", &data, 3), "registered twice");
    EXPECT_EQ(upgrades->GetLevel("a"), 0);
    // In release an unknown name costs the largest amount, so a mistyped name does not yield a
    // free upgrade.
    EXPECT_DEBUG_DEATH(EXPECT_EQ(upgrades->GetCost("missing"), std::numeric_limits<int64_t>::max()),
                       "Register it before use");
}

}  // namespace
