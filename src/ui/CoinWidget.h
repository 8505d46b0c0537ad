#pragma once
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "flow/BaseBehaviour.h"
#include "ui/CounterChase.h"

namespace TamGameplay {

/// Shows the bank's balance of one currency and counts towards every new balance: a chase step
/// every m_valueDelay real seconds, with the tally sound while counting and haptic ticks.
class CoinWidget : public TamCore::BaseBehaviour {
public:
    static constexpr const char* TEXT_PROPERTY = "text";

    /// Jumps (animate false) or counts (animate true) to newValue.
    void SetValue(int64_t newValue, bool animate);
    /// The true and the shown amount.
    int64_t Value() const { return m_value; }
    int64_t FollowValue() const { return m_followValue; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_currencyID", &CoinWidget::m_currencyID)
            .Field("m_currentMoney", &CoinWidget::m_currentMoney)
            .Field("m_currencyPrefix", &CoinWidget::m_currencyPrefix)
            .Field("m_currencySuffix", &CoinWidget::m_currencySuffix)
            .Field("m_valueInterpSpeed", &CoinWidget::m_valueInterpSpeed)
            .Field("m_valueDelay", &CoinWidget::m_valueDelay)
            .Field("m_hapticsEnabled", &CoinWidget::m_hapticsEnabled)
            .Field("m_timeBetweenHaptics", &CoinWidget::m_timeBetweenHaptics)
            .Field("m_hapticType", &CoinWidget::m_hapticType);
    }

    std::string m_currencyID;
    Ink::Ref<Ink::GameObject> m_currentMoney;
    std::string m_currencyPrefix;
    std::string m_currencySuffix;
    int32_t m_valueInterpSpeed = 4;
    float m_valueDelay = 0.03f;
    bool m_hapticsEnabled = false;
    float m_timeBetweenHaptics = 0.2f;
    HapticType m_hapticType = HapticType::LIGHT;

private:
    void OnMoneyChanged(int64_t newValue);
    void WriteLabel();
    void ChaseStep();
    Ink::Task Chase();

    float m_hapticTimer = 0.f;
    int64_t m_value = 0;
    int64_t m_followValue = 0;
    bool m_audioPlayed = false;
    bool m_subscribed = false;
    Ink::TaskHandle m_chase;
};

}  // namespace TamGameplay
