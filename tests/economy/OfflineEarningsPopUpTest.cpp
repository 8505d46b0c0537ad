/*
 * Follows offline earnings from the time stamp to the bank. Configure or CheckOfflineEarnings
 * compares the stored stamp with the fixture's clock and opens the pop-up, which works out the
 * amount. Continue pays it, records the event and moves the stamp to now; the back button closes
 * without doing so, and the offer returns. Frames must be run between steps for input and the
 * closing outro to progress.
 */
#include <limits>
#include <memory>

#include "EconomyUiFixture.h"
#include "ui/economy/OfflineEarningsPopUp.h"
#include "ui/economy/OfflineEarningsPopUpShower.h"
#include "economy/UpgradeManager.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/UiAutomation.h"
#include "services/Tamsel.h"

using namespace TamGameplay;
using TamCore::UI::PopUpBase;

namespace {

class OfflineEarningsPopUpTest : public InkTest::EconomyUiFixture {
protected:
    void SetUp() override {
        EconomyUiFixture::SetUp();
        OfflineEarningsPopUpShower::Install();
        // 2.5 coins a minute at level 0.
        m_data.m_value.initialValue = 2.5f;
        m_upgrades = UpgradeManager::Instance();
        // The data is passed by address, which is why m_data is a member and not a local of SetUp.
        m_upgrades->RegisterOfflineEarnings("offline_earnings", &m_data);
    }
    OfflineEarningsPopUp* Showing() { return Ink::FindObjectOfType<OfflineEarningsPopUp>(); }
    // Moves the stamp back instead of the clock, so the absence is exact whatever m_now holds.
    void AwayFor(int64_t seconds) { Tamsel::SetLong(UpgradeManager::TIME_STAMP_KEY, m_now - seconds); }

    UpgradeData m_data;
    UpgradeManager* m_upgrades = nullptr;
};

TEST_F(OfflineEarningsPopUpTest, AmountIsWholeMinutesTimesTheRoundedIncome) {
    struct Case { int32_t seconds; float perMinute; int64_t amount; const char* shown; };
    constexpr int32_t MAX32 = std::numeric_limits<int32_t>::max();
    // Halves round to the even number: 2.5 becomes 2, so 120 minutes pay 240 and not 360, while
    // 3.5 becomes 4. Part minutes are dropped, so 119 s counts as one. Negative income pays 0, and
    // an oversized product stops at the int64 maximum; its null text skips the label check.
    for (const Case& c : {Case{7200, 2.5f, 240, "$240"}, Case{119, 10.f, 10, "$10"}, Case{60, 3.5f, 4, "$4"},
                          Case{59, 100.f, 0, "$0"}, Case{7200, -5.f, 0, "$0"},
                          Case{MAX32, 3e38f, std::numeric_limits<int64_t>::max(), nullptr}}) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s at " + std::to_string(c.perMinute));
        auto* popUp = PopUpBase::ShowPopup<OfflineEarningsPopUp>(OfflineEarningsPopUp::PREFAB_NAME);
        ASSERT_NE(popUp, nullptr);
        popUp->Configure(c.seconds, c.perMinute);
        EXPECT_EQ(popUp->Amount(), c.amount);
        if (c.shown) {
            EXPECT_EQ(popUp->m_amountUI->text(), c.shown);
        }
        // The pop-up is removed and a frame run so that the next case starts without it.
        Ink::Destroy(popUp->gameObject());
        Frame();
    }
}

TEST_F(OfflineEarningsPopUpTest, TheLaunchCheckOpensItAndContinuePaysOnceAndResetsTheStamp) {
    AwayFor(2 * 3600);
    m_upgrades->Configure();
    OfflineEarningsPopUp* popUp = Showing();
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(OfflineEarningsPopUp::IsShowing());
    EXPECT_EQ(popUp->m_amountUI->text(), "$240");
    Frames(20);
    // The clock moves while the pop-up is open, so the later stamp check tells the time of
    // collecting from the time of opening.
    m_now += 5;
    ASSERT_TRUE(Ink::UiAutomation::Tap("ContinueButton"));
    Frames(3);  // down, up: the click
    EXPECT_TRUE(popUp->IsClosing()) << "the outro is playing";
    popUp->OnContinueButtonPressed();  // a second press during the outro
    Frames(30);
    EXPECT_EQ(m_bank->Money(), 240);
    EXPECT_EQ(Tamsel::GetLong(UpgradeManager::TIME_STAMP_KEY, 0), m_now);
    EXPECT_EQ(Showing(), nullptr);
    EXPECT_FALSE(OfflineEarningsPopUp::IsShowing());
    const auto interactions = m_events.Named("player_interaction");
    // One event and one payment of 240 show that the second press had no effect.
    ASSERT_EQ(interactions.size(), 1u);
    EXPECT_EQ(interactions[0]["params"]["system"], "reward_offline_earnings");
    EXPECT_EQ(interactions[0]["params"]["action"], "COLLECT");
    EXPECT_EQ(interactions[0]["params"]["value"], 240);
    m_upgrades->CheckOfflineEarnings();
    EXPECT_EQ(Showing(), nullptr) << "the stamp was reset";
}

TEST_F(OfflineEarningsPopUpTest, TheBackButtonClosesWithoutPayingAndTheOfferComesBack) {
    AwayFor(600);
    m_upgrades->Configure();
    ASSERT_NE(Showing(), nullptr);
    Frames(20);
    // Escape stands for the back button.
    Ink::ScriptedInput::KeyPress(Ink::KeyCode::Escape);
    Frames(30);
    EXPECT_EQ(Showing(), nullptr);
    EXPECT_FALSE(OfflineEarningsPopUp::IsShowing()) << "cleared however the pop-up went";
    EXPECT_EQ(m_bank->Money(), 0);
    m_upgrades->CheckOfflineEarnings();
    ASSERT_NE(Showing(), nullptr) << "the stamp was kept, so the offer is made again";
    // The offer is still due here, so it is the pop-up already on screen that must hold back a
    // second one.
    m_upgrades->CheckOfflineEarnings();
    EXPECT_EQ(Ink::FindObjectsOfType<OfflineEarningsPopUp>().size(), 1u) << "never two at once";
}

}  // namespace
