#include <vector>

#include "UiGameFixture.h"
#include "engine/core/Time.h"
#include "ui/TimerWidget.h"

using TamGameplay::TimerWidget;

namespace {

using TimerWidgetLastSecondTest = InkTest::UiGameFixture;

// One long game-time frame (a fast-forwarded time scale) takes a countdown from whole seconds straight to 0:
// the frame that ends it still fires the action due at its last whole second.
TEST_F(TimerWidgetLastSecondTest, AFrameThatEndsTheCountdownStillFiresTheDueAction) {
    struct Case { float start, frame; int actionAt; };
    for (const Case& c : {Case{1.2f, 1.5f, 0}, Case{1.f, 1.f, 0}, Case{3.5f, 4.f, 2}, Case{1.5f, 1.5f, 1}}) {
        SCOPED_TRACE(testing::Message() << c.start << " s, frame " << c.frame << " s, action at " << c.actionAt);
        Ink::GameObject* go = Ink::UiBuild::Element("Timer", m_root->transform());
        auto* timer = go->AddComponent<TimerWidget>();
        std::vector<int> fired;
        int finished = 0;
        timer->AddTimeAction(c.actionAt, TimerWidget::Action::Lambda([&] { fired.push_back(TimerWidget::ActionTime()); }));
        timer->StartCountDown(c.start, TimerWidget::Action::Lambda([&] { ++finished; }));
        Ink::Time::SetTimeScale(c.frame / 0.25f);  // a real frame is capped well below a second
        Frame(0.25f);
        Ink::Time::SetTimeScale(1.f);
        EXPECT_EQ(fired, std::vector<int>{0});
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(timer->IsRunning());
        Frames(3);  // at rest: nothing fires again
        EXPECT_EQ(fired.size(), 1u);
        EXPECT_EQ(timer->RemainingTimeActions(), 0);
        Ink::Destroy(go);
    }
}

// A paused timer reaches no time, even when its seconds are moved under an action.
TEST_F(TimerWidgetLastSecondTest, APausedTimerFiresNothing) {
    Ink::GameObject* go = Ink::UiBuild::Element("Timer", m_root->transform());
    auto* timer = go->AddComponent<TimerWidget>();
    int fired = 0;
    timer->AddTimeAction(5, TimerWidget::Action::Lambda([&] { ++fired; }));
    timer->StartCountDown(9.f);
    timer->PauseTimer();
    timer->AddTime(-6.f);
    Frames(3);
    EXPECT_EQ(fired, 0);
    timer->ResumeTimer();
    Frame();
    EXPECT_EQ(fired, 1);
}

}  // namespace
