/*
 * Keeps a label in step with one named resource. Awake subscribes and shows the current amount at
 * once; later changes of that resource pass through OnResourceChanged to SetValue, which sets the
 * target, and the Chase coroutine moves the shown number towards it. The chase lives from OnEnable
 * to OnDisable, but the subscription lasts until OnDestroy, so an inactive widget still takes new
 * targets.
 */
#include "ui/ResourcesWidget.h"

#include "economy/NumberFormat.h"
#include "economy/ResourcesManager.h"
#include "engine/core/Time.h"

namespace TamGameplay {

INK_REGISTER_TYPE_AS(ResourcesWidget, "ResourcesWidget");

void ResourcesWidget::Awake() {
    ResourcesManager::ResourceValueChanged +=
        ResourcesManager::StringLongDelegate(this, &ResourcesWidget::OnResourceChanged);
    m_subscribed = true;
    ResourcesManager* manager = ResourcesManager::Instance();
    m_value = manager ? manager->GetResource(m_resource) : 0;
    SetValue(m_value, false);
}

void ResourcesWidget::OnDestroy() {
    BaseBehaviour::OnDestroy();
    if (m_subscribed)
        ResourcesManager::ResourceValueChanged -=
            ResourcesManager::StringLongDelegate(this, &ResourcesWidget::OnResourceChanged);
    m_subscribed = false;
}

void ResourcesWidget::OnEnable() {
    // Deactivation stops the chase; starting it again here lets a reactivated widget still arrive.
    if (m_valueInterpSpeed < 1) m_valueInterpSpeed = 1;
    m_chase = StartCoroutine(Chase());
}

void ResourcesWidget::OnDisable() {
    StopCoroutine(m_chase);
    m_chase = {};
}

void ResourcesWidget::OnResourceChanged(const std::string& resource, int64_t amount) {
    if (resource == m_resource) SetValue(amount, true);
}

// A new target that arrives during a count makes the shown number jump to the old target first.
// Example: showing 130 on the way to 150, a change to 200 shows 150 and counts on from there.
// Repeating the same target leaves the count alone.
void ResourcesWidget::SetValue(int64_t newValue, bool animate) {
    int64_t number = m_followValue;
    if (!animate) {
        m_followValue = number = newValue;
    } else if (newValue != m_value) {
        m_followValue = number = m_value;
    }
    m_value = newValue;
    Show(number);
}

void ResourcesWidget::Show(int64_t number) {
    if (Ink::Text* label = m_currentValue.Get())
        label->SetText(m_resourcePrefix + NumberFormat::Format(number, "#,##0") + m_resourceSuffix);
}

Ink::Task ResourcesWidget::Chase() {
    for (;;) {
        co_await Ink::WaitForSeconds{m_valueDelay};
        // A settled number just waits again, without a haptic tick; the loop does not end, so the
        // next change needs no restart.
        if (m_value == m_followValue) continue;
        m_followValue = CounterChase::Step(m_followValue, m_value, m_valueInterpSpeed);
        CounterChase::HapticTick(m_hapticsEnabled, m_hapticTimer, m_timeBetweenHaptics, Ink::Time::deltaTime(),
                                 m_hapticType);
        Show(m_followValue);
    }
}

}  // namespace TamGameplay
