/*
 * Declares a counter label that keeps the true amount apart from the number on display. m_value is
 * the target and m_followValue the number last shown; while they differ, the active chase closes
 * the gap step by step. The public fields are the settings that Reflect exposes by name.
 */
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "flow/BaseBehaviour.h"
#include "ui/CounterChase.h"

namespace TamGameplay {

/// Shows one resource of the resources manager with thousands separators and counts towards
/// every change of it: a chase step every m_valueDelay game seconds while active.
class ResourcesWidget : public TamCore::BaseBehaviour {
public:
    /// Jumps (animate false) or counts (animate true) to newValue.
    void SetValue(int64_t newValue, bool animate);
    // Already the new amount while the label is still counting; FollowValue gives the number on
    // screen.
    int64_t Value() const { return m_value; }
    int64_t FollowValue() const { return m_followValue; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_currentValue", &ResourcesWidget::m_currentValue)
            .Field("m_resource", &ResourcesWidget::m_resource)
            .Field("m_resourcePrefix", &ResourcesWidget::m_resourcePrefix)
            .Field("m_resourceSuffix", &ResourcesWidget::m_resourceSuffix)
            .Field("m_valueInterpSpeed", &ResourcesWidget::m_valueInterpSpeed)
            .Field("m_valueDelay", &ResourcesWidget::m_valueDelay)
            .Field("m_hapticsEnabled", &ResourcesWidget::m_hapticsEnabled)
            .Field("m_timeBetweenHaptics", &ResourcesWidget::m_timeBetweenHaptics)
            .Field("m_hapticType", &ResourcesWidget::m_hapticType);
    }

    Ink::Ref<Ink::Text> m_currentValue;
    std::string m_resource;
    std::string m_resourcePrefix;
    std::string m_resourceSuffix;
    // Passed to each chase step; OnEnable raises a value below 1 to 1.
    int32_t m_valueInterpSpeed = 4;
    float m_valueDelay = 0.03f;
    bool m_hapticsEnabled = false;
    float m_timeBetweenHaptics = 0.2f;
    HapticType m_hapticType = HapticType::LIGHT;

private:
    void OnResourceChanged(const std::string& resource, int64_t amount);
    void Show(int64_t number);
    Ink::Task Chase();

    float m_hapticTimer = 0.f;
    int64_t m_value = 0;
    int64_t m_followValue = 0;
    // Set by Awake, so that OnDestroy removes the delegate only if it was added.
    bool m_subscribed = false;
    // Handle of the running chase, stopped and cleared by OnDisable.
    Ink::TaskHandle m_chase;
};

}  // namespace TamGameplay
