/*
 * Checks the timer widget's counting in both directions, its timed actions, its reset and its text
 * formats. Each test builds a widget with its own text display, then advances the engine by fixed
 * frame steps and reads the results. Actions append to a shared list as they fire, so one
 * comparison covers which fired, in what order and at which second.
 */
#include <string>
#include <vector>

#include "UiGameFixture.h"
#include "ui/TimerWidget.h"

using TamGameplay::TimerWidget;

namespace {

class TimerWidgetTest : public InkTest::UiGameFixture {
protected:
    // Each call makes a new object and points m_display at its text, so m_display belongs to the
    // latest timer only.
    TimerWidget* Timer(TimerWidget::Format format = TimerWidget::Format::SECONDS) {
        Ink::GameObject* go = Ink::UiBuild::Element("Timer", m_root->transform());
        m_display = go->AddComponent<Ink::Text>();
        auto* timer = go->AddComponent<TimerWidget>();
        timer->SetDisplay(m_display);
        timer->m_displayFormat = format;
        return timer;
    }
    /// Records which action fired at which whole second.
    TimerWidget::Action Record(int id) {
        // ActionTime() is read inside the callback, so the pair holds the second at the moment of
        // firing, not at registration.
        return TimerWidget::Action::Lambda([this, id] { m_fired.push_back({id, TimerWidget::ActionTime()}); });
    }
    Ink::Text* m_display = nullptr;
    std::vector<std::pair<int, int>> m_fired;
};

TEST_F(TimerWidgetTest, CountdownFiresActionsLargestFirstThenFinishes) {
    TimerWidget* timer = Timer();
    int finished = 0;
    timer->AddTimeAction(1, Record(1));
    timer->AddTimeAction(2, Record(2));
    timer->StartCountDown(3.f, TimerWidget::Action::Lambda([&] { ++finished; }));
    // Steps of 0.25 are exact in binary, so twelve of them add up to exactly 3 s without rounding
    // drift.
    Frames(12, 0.25f);  // 3 s
    EXPECT_EQ(m_fired, (std::vector<std::pair<int, int>>{{2, 2}, {1, 1}}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(m_display->text(), "0");
}

TEST_F(TimerWidgetTest, CountUpFiresActionsWhenTheCountReachesThemInAscendingOrder) {
    TimerWidget* timer = Timer();
    timer->AddTimeAction(5, Record(5));
    timer->AddTimeAction(2, Record(2));
    timer->StartTimer();
    Frames(14, 0.25f);  // 3.5 s
    EXPECT_EQ(m_fired, (std::vector<std::pair<int, int>>{{2, 2}})) << "not the 5 s action at 0 s";
    // Eight more steps bring the total to 5.5 s, past the 5 s action.
    Frames(8, 0.25f);
    EXPECT_EQ(m_fired, (std::vector<std::pair<int, int>>{{2, 2}, {5, 5}}));
}

TEST_F(TimerWidgetTest, ResetReturnsToTheStartAndNeverFinishesACountdown) {
    TimerWidget* timer = Timer();
    int finished = 0;
    timer->StartCountDown(10.f, TimerWidget::Action::Lambda([&] { ++finished; }));
    Frames(4, 0.5f);
    timer->Reset();
    EXPECT_FLOAT_EQ(timer->GetTime(), 10.f);
    // Two seconds had been used up before the reset, so one short frame from 10 s must neither
    // finish nor stop the countdown.
    Frame(0.1f);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(timer->IsRunning());

    timer->StartTimer();
    Frames(4, 0.5f);
    timer->Reset();
    EXPECT_FLOAT_EQ(timer->GetTime(), 0.f);
}

TEST_F(TimerWidgetTest, FormatsTheWholeSeconds) {
    using F = TimerWidget::Format;
    struct Case { F format; float seconds; const char* shown; };
    for (const Case& c : {Case{F::MINUTES_SECONDS, 75.4f, "01:15"}, Case{F::MINUTES_SECONDS, 59.9f, "00:59"},
                          Case{F::MINUTES_SECONDS, 600.f, "10:00"}, Case{F::SECONDS, 59.9f, "59"},
                          Case{F::SECONDS_PLUS_1, 59.9f, "60"}}) {
        SCOPED_TRACE(c.shown);
        TimerWidget* timer = Timer(c.format);
        // The timer is not started; the added time alone supplies the value. Fractions are cut
        // off, not rounded: 75.4 becomes 75, shown as "01:15", and 59.9 becomes 59, or 60 with
        // SECONDS_PLUS_1.
        timer->AddTime(c.seconds);
        Frame();
        EXPECT_EQ(m_display->text(), c.shown);
        Ink::Destroy(timer->gameObject());
    }
}

}  // namespace
