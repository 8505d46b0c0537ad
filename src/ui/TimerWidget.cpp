/*
 * Runs a timer up or down by the frame's delta time, shows it as text and fires timed actions.
 * Update moves m_timer and then hands over to ShowAndFire, which works on the whole second.
 * Pending actions stay sorted so that only the front entry needs checking, and each is removed as
 * it fires.
 */
#include "ui/TimerWidget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"

namespace TamGameplay {

INK_REGISTER_TYPE_AS(TimerWidget, "TimerWidget");
static const bool s_formatNames = Ink::EnumNames<TimerWidget::Format>::Register(
    {{"MINUTES_SECONDS", 0}, {"SECONDS", 1}, {"SECONDS_PLUS_1", 2}});
INK_REGISTER_METHOD(TimerWidget, OnStartPressed);
INK_REGISTER_METHOD(TimerWidget, OnCountDownPressed);
INK_REGISTER_METHOD(TimerWidget, OnPausePressed);
INK_REGISTER_METHOD(TimerWidget, OnResetPressed);
INK_REGISTER_METHOD(TimerWidget, OnAddTimePressed);

void TimerWidget::TimeAction::Invoke() const {
    if (!action.empty()) {
        Ink::AuthorEvent calls;
        calls.EngineCalls() = action;
        calls.Invoke();
    }
    listener();
}

void TimerWidget::Awake() { SortActions(); }

void TimerWidget::SortActions() {
    // The first entry fires next: the largest time for a countdown, the smallest for a count-up.
    const bool down = m_countDown;
    // The stable sort keeps actions with equal times in the order they were added.
    std::stable_sort(m_timeActions.begin(), m_timeActions.end(), [down](const TimeAction& a, const TimeAction& b) {
        return down ? a.time > b.time : a.time < b.time;
    });
}

void TimerWidget::AddTimeAction(int32_t time, const Action& action) {
    TimeAction entry;
    entry.time = time;
    entry.listener = action;
    m_timeActions.push_back(std::move(entry));
    SortActions();
}

void TimerWidget::StartTimer() {
    m_timer = 0.f;
    m_running = true;
    m_countDown = false;
    m_lastSecond = -1;
    // The direction may have changed since the last sort, and the firing order depends on it.
    SortActions();
}

void TimerWidget::StartCountDown(float seconds, const Action& finished) {
    // m_time keeps the starting value so that Reset can return to it.
    m_time = m_timer = seconds;
    m_running = true;
    m_countDown = true;
    m_lastSecond = -1;
    m_countDownFinishedCallback = finished;
    SortActions();
}

void TimerWidget::Reset() {
    // m_running is left alone, so a running timer goes on from the start value and a paused one
    // stays paused.
    m_timer = m_countDown ? m_time : 0.f;
    m_lastSecond = -1;
}

void TimerWidget::Update() {
    // The frame that ends a countdown still reaches its last whole second, however long it was.
    bool live = m_running;
    if (m_running) {
        const float dt = Ink::Time::deltaTime();
        if (m_countDown) {
            m_timer -= dt;
            if (m_timer <= 0.f) {
                m_timer = 0.f;
                m_running = false;
                // The callback runs from a copy, with m_running already false, so it can start a
                // new countdown without replacing the callable being run or having its running
                // state cleared afterwards.
                Action finished = m_countDownFinishedCallback;
                finished();
            }
        } else {
            m_timer += dt;
        }
    }
    ShowAndFire(live);
}

void TimerWidget::ShowAndFire(bool live) {
    // At 75.4 seconds n is 75, shown as 01:15, 75 or 76 depending on the format.
    const int32_t n = static_cast<int32_t>(std::floor(m_timer));
    if (Ink::Text* display = m_display.Get()) {
        char text[32];
        switch (m_displayFormat) {
            case Format::SECONDS: std::snprintf(text, sizeof text, "%d", n); break;
            case Format::SECONDS_PLUS_1: std::snprintf(text, sizeof text, "%d", n + 1); break;
            case Format::MINUTES_SECONDS:
                std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(std::floor(m_timer / 60.f)), n % 60);
                break;
        }
        if (display->text() != text) display->SetText(text);
    }
    // A timer that is not running is at rest, not reaching any time.
    if (!live || m_timeActions.empty() || n == m_lastSecond) return;
    const TimeAction& next = m_timeActions.front();
    // Compares with <= or >= because a long frame can skip seconds. Counting down from 11 straight
    // to 4 with actions at 10 and 5 fires the first at 4 and the second at 3.
    if (m_countDown ? n <= next.time : n >= next.time) {
        // Holds the second actually reached, not the entry's own time, and is set before Invoke so
        // the action can read it through ActionTime.
        s_actionTime = n;
        // Taken out of the list before it runs, since an action may call AddTimeAction, which
        // grows and re-sorts the same vector.
        TimeAction fired = std::move(m_timeActions.front());
        m_timeActions.erase(m_timeActions.begin());
        fired.Invoke();
    }
    m_lastSecond = n;
}

}  // namespace TamGameplay
