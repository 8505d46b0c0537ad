/*
 * Counts a currency label towards the bank's balance. The money event only moves the target; a
 * coroutine that lives while the widget is enabled takes the steps, plays the tally sound and
 * rewrites the label. The event subscription instead lasts from Start to OnDestroy, so balances
 * are still taken in while the widget is disabled.
 */
#include "ui/CoinWidget.h"

#include "economy/BaseBank.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "services/Canopy.h"
#include "services/CanopyAudio.h"
#include "services/Tamsel.h"

namespace TamGameplay {

INK_REGISTER_TYPE_AS(CoinWidget, "CoinWidget");

namespace {
constexpr int SFX_CHANNEL = 2;
}

void CoinWidget::Start() {
    BaseBank::MoneyValueChanged += BaseBank::LongDelegate(this, &CoinWidget::OnMoneyChanged);
    m_subscribed = true;
}

void CoinWidget::OnDestroy() {
    BaseBehaviour::OnDestroy();
    if (m_subscribed) BaseBank::MoneyValueChanged -= BaseBank::LongDelegate(this, &CoinWidget::OnMoneyChanged);
    m_subscribed = false;
}

void CoinWidget::OnEnable() {
    if (m_valueInterpSpeed < 1) m_valueInterpSpeed = 1;
    BaseBank* bank = BaseBank::Instance();
    // Both amounts start at the balance, so enabling the widget shows it at once instead of
    // counting up from an old value.
    m_value = m_followValue = bank ? bank->Money(m_currencyID) : 0;
    WriteLabel();
    m_chase = StartCoroutine(Chase());
}

void CoinWidget::OnDisable() {
    StopCoroutine(m_chase);
    m_chase = {};
}

void CoinWidget::OnMoneyChanged(int64_t) {
    // The event carries the default currency's balance; this widget may show another one.
    BaseBank* bank = BaseBank::Instance();
    if (!bank) return;
    const int64_t amount = bank->Money(m_currencyID);
    if (amount != m_value) {
        // A change in mid-count first snaps the shown amount to the previous target: at 40 on the
        // way to 100, a new balance of 150 counts from 100.
        m_followValue = m_value;
        m_value = amount;
    }
    WriteLabel();
}

void CoinWidget::SetValue(int64_t newValue, bool animate) {
    if (animate && newValue != m_value) m_followValue = m_value;
    if (!animate) m_followValue = newValue;
    m_value = newValue;
    WriteLabel();
}

void CoinWidget::WriteLabel() {
    Ink::GameObject* go = m_currentMoney.Get();
    Ink::Text* label = go ? go->GetComponent<Ink::Text>() : nullptr;
    if (!label) return;
    label->SetText(m_currencyPrefix + std::to_string(m_followValue) + m_currencySuffix);
}

void CoinWidget::ChaseStep() {
    if (m_value == m_followValue) {
        // The sound stops on the first step that finds nothing left to count, one delay after the
        // target was reached.
        if (m_audioPlayed) {
            m_audioPlayed = false;
            Tamsel::StopSFX(SFX_CHANNEL);
        }
        return;
    }
    // The flag lets the sound start once per count, not on every step; it is set even if no clip
    // is found.
    if (!m_audioPlayed) {
        m_audioPlayed = true;
        if (const TamAudio::AudioSoundList* list = TamCore::Canopy::Audio().AudioSoundList()) {
            const auto& clip = m_value > m_followValue ? list->CoinWidgetTallyUp : list->CoinWidgetTallyDown;
            if (clip.HasClip()) Tamsel::PlaySFX(&clip, 0, true, false, {}, SFX_CHANNEL, 1.f);
        }
    }
    m_followValue = CounterChase::Step(m_followValue, m_value, m_valueInterpSpeed);
    CounterChase::HapticTick(m_hapticsEnabled, m_hapticTimer, m_timeBetweenHaptics, Ink::Time::deltaTime(), m_hapticType);
    WriteLabel();
}

Ink::Task CoinWidget::Chase() {
    for (;;) {
        co_await Ink::WaitForSecondsRealtime{m_valueDelay};
        ChaseStep();
    }
}

}  // namespace TamGameplay
