/*
 * Follows a progress reward from its stored percentage to the pop-up that offers the item and the
 * result given to the caller. SetUp builds a model with one default hat and three reward hats;
 * Show opens the pop-up and hands it a callback that appends to m_results. Tests then call the
 * pop-up's handlers directly and advance time with Run or Frame, because closing and destruction
 * can finish later than the call that starts them.
 */
#include "RewardsFixture.h"

#include "engine/ui/UiAutomation.h"
#include "rewards/PopUpProgressReward.h"
#include "rewards/ProgressRewardItem.h"
#include "ui/PopUpBase.h"

using namespace TamGameplay;
using Result = ProgressRewardManager::Result;

namespace {

class ProgressRewardTest : public InkTest::RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        Category("hats");
        Item("cap", "hats", 0, "d");
        Item("viking", "hats", 0);
        Item("horns", "hats", 0);
        Item("feather", "hats", 0);
        // The order of the progress list is the order of offer: viking, then horns, then feather.
        MakeManagers({Model({"hats"}, {"cap"}, {"viking", "horns", "feather"}), {{"type", "ProgressRewardManager"}}});
    }
    PopUpProgressReward* Show() {
        auto* popup = TamCore::UI::PopUpBase::ShowPopup<PopUpProgressReward>(PopUpProgressReward::PREFAB_NAME);
        // The reference reads as null once the object is destroyed, which the raw pointer returned
        // here cannot show.
        m_popup = Ink::Ref<PopUpProgressReward>(popup);
        popup->Config(0, ProgressRewardManager::ResultCallback::Lambda([this](Result r) { m_results.push_back(r); },
                                                                       Listener()));
        return popup;
    }
    ProgressRewardItem* ItemDisplay() { return m_popup.Get()->gameObject()->GetComponentInChildren<ProgressRewardItem>(true); }
    Ink::Text* Percent() { return Ink::UiAutomation::Find("Percent", true)->GetComponent<Ink::Text>(); }
    float Progress(const std::string& id) { return ProgressRewardManager::GetRewardProgressFromClientID(id); }

    Ink::Ref<PopUpProgressReward> m_popup;
    std::vector<Result> m_results;
};

TEST_F(ProgressRewardTest, DisplayRoundsHalfToEvenAndFillsBothWays) {
    Show();
    struct Case { float percent; const char* text; };
    // Halves go to the even neighbour: 37.5 goes up to 38, but 36.5 goes down to 36.
    for (const Case& c : {Case{37.5f, "38%"}, Case{36.5f, "36%"}, Case{0.f, "0%"}, Case{99.6f, "100%"}}) {
        SCOPED_TRACE(c.percent);
        ItemDisplay()->UpdateDisplay(c.percent);
        EXPECT_EQ(Percent()->text(), c.text);
    }
    ItemDisplay()->UpdateDisplay(37.5f);
    EXPECT_FLOAT_EQ(Ink::UiAutomation::Find("Bar", true)->GetComponent<Ink::Image>()->fillAmount(), 0.375f);
    EXPECT_FLOAT_EQ(Ink::UiAutomation::Find("Shade", true)->GetComponent<Ink::Image>()->fillAmount(), 0.625f);
}

TEST_F(ProgressRewardTest, ThresholdAndTryDoUnlockFlow) {
    // The threshold is a full 100; 99.99 is not rounded up to it.
    ProgressRewardManager::SetNewProgressForClientID("viking", 99.99f);
    EXPECT_FALSE(ProgressRewardManager::HasProgressedEnoughToUnlock("viking"));
    ProgressRewardManager::SetNewProgressForClientID("viking", 100.f);
    EXPECT_TRUE(ProgressRewardManager::HasProgressedEnoughToUnlock("viking"));

    auto record = ProgressRewardManager::ResultCallback::Lambda([this](Result r) { m_results.push_back(r); }, Listener());
    // Items remain but no pop-up is showing, so the answer comes at once, within the call.
    ProgressRewardManager::Instance()->TryDoUnlockFlow(0, record);
    EXPECT_EQ(m_results, std::vector<Result>{Result::PopupNotShown});
    Show();
    m_results.clear();
    ProgressRewardManager::Instance()->TryDoUnlockFlow(0, record);
    EXPECT_TRUE(m_results.empty()) << "items left and a pop-up showing: no answer";
    for (const char* id : {"viking", "horns", "feather"}) Model().UnlockCustomisationWithClientID(id, false);
    ProgressRewardManager::Instance()->TryDoUnlockFlow(0, record);
    EXPECT_EQ(m_results, std::vector<Result>{Result::PopupNotShown}) << "all unlocked: answered even while showing";
}

TEST_F(ProgressRewardTest, AnItemFoundAtFullProgressIsSkippedForTheNext) {
    ProgressRewardManager::SetNewProgressForClientID("viking", 100.f);
    // Show alone is enough to move on: viking is marked skipped, its progress returns to 0 and
    // horns takes its place before another frame has run.
    PopUpProgressReward* popup = Show();
    EXPECT_EQ(popup->ItemToUnlock()->clientID, "horns");
    EXPECT_TRUE(Model().IsProgressRewardSkipped(Model().FindItem("viking")));
    EXPECT_EQ(Progress("viking"), 0.f);
}

TEST_F(ProgressRewardTest, StillLockedClosesAfterTwoRealSecondsEvenWhenPaused) {
    // Game time stands still from here, so the close can come only from a timer that ignores the
    // time scale.
    Ink::Time::SetTimeScale(0.f);
    Show()->ProgressFlowComplete(false);
    Run(1.9f, 0.05f);
    EXPECT_TRUE(m_results.empty());
    // Takes the total to about 2.1 s, past the two-second wait that 1.9 s fell short of.
    Run(0.2f, 0.05f);
    EXPECT_EQ(m_results, std::vector<Result>{Result::RewardInProgress});
    // The result has already been reported; one more frame completes the destruction of the
    // object.
    Frame();
    EXPECT_FALSE(PopUpProgressReward::IsShowing());
    EXPECT_FALSE(m_popup.Get());
}

TEST_F(ProgressRewardTest, NoThanksSkipsResetsAndCloses) {
    ProgressRewardManager::SetNewProgressForClientID("viking", 60.f);
    PopUpProgressReward* popup = Show();
    popup->ProgressFlowComplete(true);
    EXPECT_TRUE(Ink::UiAutomation::Find("NoThanksButton")->activeSelf());
    EXPECT_TRUE(Ink::UiAutomation::Find("VideoButton")->activeSelf());
    popup->OnNoThanksPressed();
    // A second press changes nothing: there is still one result and one event.
    popup->OnNoThanksPressed();
    EXPECT_EQ(m_results, std::vector<Result>{Result::RewardRejected});
    EXPECT_TRUE(Model().IsProgressRewardSkipped(Model().FindItem("viking")));
    EXPECT_EQ(Progress("viking"), 0.f);
    const auto sent = m_events.Named("progress_reward");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["params"]["string_0"], "viking");
    EXPECT_EQ(sent[0]["params"]["bool_0"], false);
}

TEST_F(ProgressRewardTest, AVideoAwardsTheItemOnceBeforeTheDelayedClose) {
    ProgressRewardManager::SetNewProgressForClientID("viking", 50.f);
    PopUpProgressReward* popup = Show();
    popup->ProgressFlowComplete(true);
    popup->OnRewardVideoComplete();
    // Checked before another frame runs: the award happens inside the call, and the delay applies
    // to the close alone.
    EXPECT_TRUE(Model().HasUnlocked("viking"));
    EXPECT_TRUE(Model().IsEquipped("viking"));
    EXPECT_FALSE(Model().IsEquipped("cap"));
    EXPECT_EQ(Progress("viking"), 0.f);
    EXPECT_FALSE(Ink::UiAutomation::Find("VideoButton", true)->activeSelf());
    // Neither a repeated video nor a late refusal counts once the item is awarded; the single
    // result and single event below show it.
    popup->OnRewardVideoComplete();
    popup->OnNoThanksPressed();
    EXPECT_FALSE(Model().IsProgressRewardSkipped(Model().FindItem("viking")));
    Run(1.1f);
    EXPECT_EQ(m_results, std::vector<Result>{Result::AdRewardShown});
    EXPECT_EQ(m_events.Named("progress_reward").size(), 1u);
}

TEST_F(ProgressRewardTest, DestroyedDuringTheDelayedCloseCallsNothing) {
    PopUpProgressReward* popup = Show();
    popup->ProgressFlowComplete(true);
    popup->OnRewardVideoComplete();
    // Destroyed between the award and the delayed close, so the pending callback must not fire in
    // the 2 s that follow.
    Ink::Destroy(popup->gameObject());
    Run(2.f);
    EXPECT_TRUE(m_results.empty());
    EXPECT_FALSE(PopUpProgressReward::IsShowing()) << "cleared on destruction";
    EXPECT_TRUE(Model().HasUnlocked("viking")) << "the award was kept";
}

TEST_F(ProgressRewardTest, WithNothingLeftThePopUpClosesAsNotShown) {
    // Unlocked before the pop-up opens, so Show itself reports the result, and the handler calls
    // below must not add a second one.
    for (const char* id : {"viking", "horns", "feather"}) Model().UnlockCustomisationWithClientID(id, false);
    PopUpProgressReward* popup = Show();
    EXPECT_EQ(m_results, std::vector<Result>{Result::PopupNotShown});
    popup->ProgressFlowComplete(true);
    popup->OnRewardVideoComplete();
    Frame();
    EXPECT_FALSE(PopUpProgressReward::IsShowing());
    EXPECT_EQ(m_results.size(), 1u);
}

}  // namespace
