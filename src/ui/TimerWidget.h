#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/ui/AuthorEvent.h"
#include "engine/ui/Text.h"
#include "flow/BaseBehaviour.h"

namespace TamGameplay {

/// A stand-alone timer counting up or down in game time, shown in one of three formats, that
/// fires author-bound actions at given whole seconds while running (at most one per whole-second
/// change).
class TimerWidget : public TamCore::BaseBehaviour {
public:
    enum class Format : int32_t { MINUTES_SECONDS = 0, SECONDS = 1, SECONDS_PLUS_1 = 2 };
    using Action = Ink::Callback<void()>;

    /// One action: the calls set in data and a listener set in code, fired at time whole seconds.
    struct TimeAction {
        int32_t time = 0;
        std::vector<Ink::PersistentCall> action;
        Action listener;

        void Invoke() const;
        template <class B>
        static void Reflect(B& b) {
            b.Field("time", &TimeAction::time).Field("action", &TimeAction::action);
        }
    };

    void SetDisplay(Ink::Text* display) { m_display = Ink::Ref<Ink::Text>(display); }
    bool IsRunning() const { return m_running; }
    /// Seconds on the timer.
    float GetTime() const { return m_timer; }
    /// Counts up from 0.
    void StartTimer();
    void ResumeTimer() { m_running = true; }
    void PauseTimer() { m_running = false; }
    /// Back to the start: a countdown to its m_time, a count-up to 0. Never reports a countdown finished.
    void Reset();
    /// Counts down from seconds; finished is called when it reaches 0.
    void StartCountDown(float seconds, const Action& finished = {});
    /// Adds seconds (may be negative) to the timer.
    void AddTime(float seconds) { m_timer += seconds; }
    /// Adds an action at time seconds from code (kept in firing order).
    void AddTimeAction(int32_t time, const Action& action);
    /// Actions not yet fired.
    int RemainingTimeActions() const { return static_cast<int>(m_timeActions.size()); }
    /// The whole second at which the last time action fired.
    static int32_t ActionTime() { return s_actionTime; }

    void Awake() override;
    void Update() override;

    /// Buttons of a screen: start a count-up, start a 30 s countdown, pause or resume, reset, add 10 s.
    void OnStartPressed() { StartTimer(); }
    void OnCountDownPressed() { StartCountDown(m_time > 0.f ? m_time : 30.f); }
    void OnPausePressed() { m_running ? PauseTimer() : ResumeTimer(); }
    void OnResetPressed() { Reset(); }
    void OnAddTimePressed() { AddTime(10.f); }

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_display", &TimerWidget::m_display)
            .Field("m_displayFormat", &TimerWidget::m_displayFormat)
            .Field("m_timeActions", &TimerWidget::m_timeActions)
            .Field("m_time", &TimerWidget::m_time)
            .Field("m_countDown", &TimerWidget::m_countDown);
    }

    Ink::Ref<Ink::Text> m_display;
    Format m_displayFormat = Format::MINUTES_SECONDS;
    std::vector<TimeAction> m_timeActions;
    float m_time = 0.f;
    bool m_countDown = false;

private:
    void SortActions();
    void ShowAndFire(bool live);

    float m_timer = 0.f;
    bool m_running = false;
    int32_t m_lastSecond = -1;
    Action m_countDownFinishedCallback;
    static inline int32_t s_actionTime = 0;
};

}  // namespace TamGameplay
