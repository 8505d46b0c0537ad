/*
 * Checks what a bank does to its balance and what it tells others when money moves: the stored
 * value, the MoneyValueChanged broadcasts and the analytics lines. Tests put a bank in the scene,
 * drive it through AddMoney, Purchase and OverrideMoney, then compare its balance with the
 * recorded broadcasts and with m_events. A fixture restart resets the engine, so a bank has to be
 * made again before reloaded balances can be read. The PeltoBank test covers a bank that keeps no
 * local balance but still broadcasts and reports.
 */
#include "EconomyFixture.h"

#include <limits>

#include "economy/LocalBank.h"
#include "economy/Market.h"
#include "economy/PeltoBank.h"
#include "engine/base/Log.h"
#include "flow/GameplayEvents.h"
#include "services/Tamsel.h"

using namespace TamGameplay;
using TamCore::Canopy;
using nlohmann::json;

namespace {

class BankTest : public InkTest::EconomyFixture {
protected:
    // Not part of SetUp, so a test can look at the state before a bank exists or add the component
    // to an inactive object.
    template <class Bank = LocalBank>
    Bank* MakeBank() {
        return Ink::GameObject::Create("Bank")->AddComponent<Bank>();
    }
    /// Records every MoneyValueChanged value.
    void RecordBroadcasts() {
        // MoneyValueChanged is static and the lambda holds this, so the callback is tied to
        // Listener(): the engine reset in TearDown retires it before the fixture is destroyed.
        BaseBank::MoneyValueChanged += BaseBank::LongDelegate::Lambda([this](int64_t v) { m_broadcasts.push_back(v); },
                                                                      Listener());
    }
    std::vector<int64_t> m_broadcasts;
};

TEST_F(BankTest, PurchaseIsCoveredOnlyByTheBalance) {
    LocalBank* bank = MakeBank();
    EXPECT_EQ(BaseBank::Instance(), bank);
    EXPECT_EQ(bank->Money(), 0);
    EXPECT_TRUE(bank->CanAfford(0));
    EXPECT_FALSE(bank->CanAfford(1));

    bank->AddMoney(100, std::nullopt);
    RecordBroadcasts();
    // An operation can wait as an open event without having sent a line, so the refusal is checked
    // against both counts.
    const size_t linesBefore = m_events.lines.size();
    const int openBefore = Canopy::Analytics().OpenEventCount();

    EXPECT_FALSE(bank->Purchase(101));
    EXPECT_EQ(bank->Money(), 100);
    EXPECT_TRUE(m_broadcasts.empty());
    EXPECT_EQ(m_events.lines.size(), linesBefore) << "a refused purchase leaves the event stream alone";
    EXPECT_EQ(Canopy::Analytics().OpenEventCount(), openBefore);

    EXPECT_TRUE(bank->Purchase(100));
    EXPECT_EQ(bank->Money(), 0);
    EXPECT_EQ(m_broadcasts, (std::vector<int64_t>{0}));
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Tamsel::GetLong(LocalBank::MONEY_KEY, -1), 0) << "the balance is in the store";
}

TEST_F(BankTest, ConsecutiveOperationsAreReportedAsOneRunningEvent) {
    Canopy::GameCore().OverrideLevel(3);
    Canopy::GameCore().OverrideStage(2);
    LocalBank* bank = MakeBank();
    RecordBroadcasts();

    bank->AddMoney(50, std::string("offline_earnings"), "collect");
    bank->AddMoney(50, std::string("offline_earnings"), "collect");
    EXPECT_TRUE(m_events.lines.empty()) << "the earning stays open while it repeats";
    // These 10 stay out of the earning's amount but count in the balance, so the purchase below
    // reports a total of 50 + 50 + 10 - 30 = 80.
    bank->AddMoney(10, std::nullopt);
    EXPECT_TRUE(m_events.lines.empty()) << "a null context reports nothing and closes nothing";
    EXPECT_TRUE(bank->Purchase(30));
    bank->OverrideMoney(5'000'000'000);
    // A different operation closes the running event: the purchase sends the earning of 100, the
    // override sends the purchase, and this earning sends the override. It stays open itself,
    // hence three lines.
    bank->AddMoney(1, std::string("shop"), "");

    ASSERT_EQ(m_events.lines.size(), 3u);
    struct Expected { const char* name; int money, total; json strings; };
    const Expected expected[] = {
        {"currency_earned", 100, 100, {{"string_0", "offline_earnings"}, {"string_1", "collect"}}},
        {"purchase", -30, 80, json::object()},
        // Only the analytics parameters wrap to 32 bits: 5,000,000,000 mod 2^32.
        {"override", 705'032'704, 705'032'704, json::object()},
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name);
        const json& line = m_events.lines[i];
        EXPECT_EQ(line["event"], expected[i].name);
        json params = {{"int_0", 3}, {"int_1", 2}, {"int_2", expected[i].money}, {"int_3", expected[i].total}};
        params.update(expected[i].strings);
        // The whole object is compared, so an unexpected string key on the purchase or the
        // override would fail as well.
        EXPECT_EQ(line["params"], params);
    }
    EXPECT_EQ(bank->Money(), 5'000'000'001);
    EXPECT_EQ(m_broadcasts, (std::vector<int64_t>{50, 100, 110, 80, 5'000'000'000, 5'000'000'001}));
}

TEST_F(BankTest, StageBaselineFollowsGameStarted) {
    LocalBank* bank = MakeBank();
    bank->OverrideMoney(200);
    // The start of a game takes the current balance, 200, as the baseline: 275 - 200 = 75, then
    // 175 - 200 = -25. The second start moves it to 175.
    GameplayEvents::SendGameStartedEvent();
    bank->AddMoney(75);
    EXPECT_EQ(bank->GetMoneyEarned(), 75);
    EXPECT_TRUE(bank->Purchase(100));
    EXPECT_EQ(bank->GetMoneyEarned(), -25);
    GameplayEvents::SendGameStartedEvent();
    EXPECT_EQ(bank->GetMoneyEarned(), 0);
}

TEST_F(BankTest, CurrenciesAreIndependentAndSurviveARestart) {
    LocalBank* bank = MakeBank();
    bank->AddMoney(7);
    bank->AddMoney(3, std::nullopt, "collect", Currencies::CURRENCY_COINS);
    bank->OverrideMoney(9, "gem");
    Restart();
    bank = MakeBank();
    EXPECT_EQ(bank->Money(), 7);
    EXPECT_EQ(bank->Money(Currencies::CURRENCY_COINS), 3);
    EXPECT_EQ(bank->Money("gem"), 9);
}

TEST_F(BankTest, BalancesSaturateInsteadOfWrapping) {
    LocalBank* bank = MakeBank();
    constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
    bank->AddMoney(10, std::nullopt);
    bank->AddMoney(MAX, std::nullopt);
    EXPECT_EQ(bank->Money(), MAX);
    bank->OverrideMoney(std::numeric_limits<int64_t>::min() + 5);
    bank->AddMoney(-10, std::nullopt);
    EXPECT_EQ(bank->Money(), std::numeric_limits<int64_t>::min());
    // The result must come from a real subtraction: the negative of the minimum does not fit in
    // int64_t, and clamping it to MAX before adding would end at -1 instead of 0.
    EXPECT_TRUE(bank->Purchase(std::numeric_limits<int64_t>::min()));
    EXPECT_EQ(bank->Money(), 0) << "min - min";
}

TEST_F(BankTest, InstanceIsTheSceneBankAndNeverMadeOnDemand) {
    Ink::LogCapture log;
    EXPECT_EQ(BaseBank::Instance(), nullptr);
    EXPECT_EQ(log.Count(Ink::LogLevel::Error, "add a LocalBank"), 1);
    Ink::GameObject* go = Ink::GameObject::Create("Bank");
    // An inactive object keeps the component from waking, so this lookup cannot depend on the bank
    // having registered itself.
    go->SetActive(false);
    auto* bank = go->AddComponent<LocalBank>();
    EXPECT_EQ(BaseBank::Instance(), bank) << "found while not yet awake";
    go->SetActive(true);
    EXPECT_EQ(BaseBank::Instance(), bank);
    auto* second = Ink::GameObject::Create("Second")->AddComponent<LocalBank>();
    (void)second;
    EXPECT_EQ(Ink::FindObjectsOfType<BaseBank>().size(), 1u) << "a second bank removes itself";
}

TEST_F(BankTest, PeltoBankStoresNothingAndFollowsTheMarket) {
    RecordBroadcasts();
    Ink::GameObject* go = Ink::GameObject::Create("Bank");
    // Held inactive so that the currency is set before the bank wakes and Init runs.
    go->SetActive(false);
    auto* bank = go->AddComponent<PeltoBank>();
    bank->m_defaultCurrency = Currencies::CURRENCY_COINS;
    go->SetActive(true);
    EXPECT_EQ(m_broadcasts, (std::vector<int64_t>{0})) << "Init broadcasts the balance";

    bank->AddMoney(40, std::string("level"), "collect");
    EXPECT_EQ(bank->Money(), 0);
    EXPECT_FALSE(bank->Purchase(1));
    EXPECT_TRUE(bank->Purchase(0));
    bank->OverrideMoney(12);
    Market::CurrencyUpdated.Invoke();
    EXPECT_EQ(m_broadcasts, (std::vector<int64_t>{0, 40, 0, 0}));
    EXPECT_EQ(Tamsel::GetLong(LocalBank::MONEY_KEY, -1), -1);
    // The refused Purchase(1) adds no line; Purchase(0) ends the earning and OverrideMoney ends
    // the purchase.
    ASSERT_EQ(m_events.lines.size(), 2u) << "earning and purchase closed; the override is open";
    EXPECT_EQ(m_events.lines[0]["params"]["int_2"], 40);
    EXPECT_EQ(m_events.lines[1]["event"], "purchase");
}

}  // namespace
