/*
 * Fills an experience bar in steps and keeps two level labels. XP events set a new target and
 * restart the bar task, which moves the shown fill until it meets the target, raises its ended
 * event and finishes. A level-up is only noted when it happens; the labels change once the running
 * rise is complete. Subscriptions last from Awake to OnDestroy, so targets still arrive while the
 * widget is disabled.
 */
#include "ui/ExperienceWidget.h"

#include <algorithm>

#include "economy/ExperienceManager.h"
#include "engine/core/GameObject.h"

namespace TamGameplay {

INK_REGISTER_TYPE_AS(ExperienceWidget, "ExperienceWidget");

void ExperienceWidget::Awake() {
    ExperienceManager::XPChanged += ExperienceManager::FloatDelegate(this, &ExperienceWidget::OnXPChanged);
    ExperienceManager::LevelUp += ExperienceManager::LevelUpDelegate(this, &ExperienceWidget::OnLevelUp);
    m_subscribed = true;
    Initialise(true);
}

void ExperienceWidget::OnDestroy() {
    BaseBehaviour::OnDestroy();
    if (!m_subscribed) return;
    ExperienceManager::XPChanged -= ExperienceManager::FloatDelegate(this, &ExperienceWidget::OnXPChanged);
    ExperienceManager::LevelUp -= ExperienceManager::LevelUpDelegate(this, &ExperienceWidget::OnLevelUp);
    m_subscribed = false;
}

void ExperienceWidget::OnEnable() {
    // Deactivation stopped the bar; a rise still owed continues.
    if (!IsAnimating() && !Ink::Mathf::Approximately(m_followValue, m_value)) RestartBar();
}

bool ExperienceWidget::IsAnimating() const { return Ink::TaskScheduler::IsRunning(m_bar); }

void ExperienceWidget::Initialise(bool startTask) {
    ExperienceManager* xp = ExperienceManager::Instance();
    const int32_t level = xp ? xp->Level() : 0;
    // Levels count from zero but are shown from one: level 0 reads as 1 here and 2 on the
    // next-level label.
    if (Ink::Text* t = m_levelText.Get()) t->SetText(m_prefix + " " + std::to_string(level + 1) + " " + m_suffix);
    if (Ink::Text* t = m_nextLevelText.Get())
        t->SetText(m_prefix + " " + std::to_string(level + 2) + " " + m_suffix);
    m_value = xp ? xp->CurrentXPNormalized() : 0.f;
    Apply(m_value, false, startTask);
}

void ExperienceWidget::SetValue(float newValue, bool animate) { Apply(newValue, animate, true); }

void ExperienceWidget::Apply(float newValue, bool animate, bool startTask) {
    // An animated change starts from the previous target, not from the fill reached so far. If the
    // target is unchanged, the shown fill stays where it is and the rise continues.
    if (!animate) m_followValue = newValue;
    else if (!Ink::Mathf::Approximately(newValue, m_value)) m_followValue = m_value;
    m_value = newValue;
    Fill();
    if (startTask) RestartBar();
}

void ExperienceWidget::RestartBar() {
    // May run inside the bar's own step (a listener of ProgressAnimationEnded gives XP): stopping
    // the running task only marks it, and the new one takes its first step after a wait.
    StopCoroutine(m_bar);
    m_bar = {};
    // No task is started while inactive or disabled; OnEnable picks up the remaining rise from the
    // stored values.
    if (gameObject()->activeInHierarchy() && IsEnabled()) m_bar = StartCoroutine(Bar());
}

void ExperienceWidget::Fill() {
    if (Ink::Image* image = m_progressImage.Get()) image->SetFillAmount(m_followValue);
}

void ExperienceWidget::OnXPChanged(float progress) { SetValue(progress, true); }

void ExperienceWidget::OnLevelUp(int32_t) { m_leveledUp = true; }

Ink::Task ExperienceWidget::Bar() {
    for (;;) {
        co_await Ink::WaitForSeconds{m_valueDelay};
        if (Ink::Mathf::Approximately(m_followValue, m_value)) {
            m_followValue = m_value;
            if (m_leveledUp) {
                m_leveledUp = false;
                // Jumps to the new level's progress and labels. It must not restart the task, as
                // this one is about to end.
                if (m_resetOnLevelUp) Initialise(false);
            }
            Fill();
            // Raised last, with fill and labels settled, because a listener may set a new value
            // and start another task.
            ProgressAnimationEnded.Invoke();
            co_return;
        }
        const float d = m_value - m_followValue;
        // A negative distance also lands here, so a fall jumps straight to the target. Otherwise,
        // with speed 4 and step 0.02, going from 0 to 0.4 first adds 0.1; with 0.05 left a quarter
        // is too small, so 0.02 is added.
        if (d < m_stepValue) m_followValue = m_value;
        else m_followValue += std::max(d / static_cast<float>(std::max(m_valueInterpSpeed, 1)), m_stepValue);
        Fill();
    }
}

}  // namespace TamGameplay
