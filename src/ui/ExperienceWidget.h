#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/BaseBehaviour.h"

namespace TamGameplay {

/// The experience bar: current and next level labels and a fill image that rises towards the
/// experience manager's progress, a step every m_valueDelay game seconds. Raises
/// ProgressAnimationEnded once per completed rise.
class ExperienceWidget : public TamCore::BaseBehaviour {
public:
    /// The shown fill reached the true progress.
    Ink::CallbackList<void()> ProgressAnimationEnded;

    /// Jumps (animate false) or rises (animate true) to newValue (0..1) and restarts the bar task.
    void SetValue(float newValue, bool animate);
    float Value() const { return m_value; }
    float FollowValue() const { return m_followValue; }
    bool IsAnimating() const;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_levelText", &ExperienceWidget::m_levelText)
            .Field("m_nextLevelText", &ExperienceWidget::m_nextLevelText)
            .Field("m_progressImage", &ExperienceWidget::m_progressImage)
            .Field("m_prefix", &ExperienceWidget::m_prefix)
            .Field("m_suffix", &ExperienceWidget::m_suffix)
            .Field("m_valueInterpSpeed", &ExperienceWidget::m_valueInterpSpeed)
            .Field("m_valueDelay", &ExperienceWidget::m_valueDelay)
            .Field("m_stepValue", &ExperienceWidget::m_stepValue)
            .Field("m_resetOnLevelUp", &ExperienceWidget::m_resetOnLevelUp);
    }

    Ink::Ref<Ink::Text> m_levelText;
    Ink::Ref<Ink::Text> m_nextLevelText;
    Ink::Ref<Ink::Image> m_progressImage;
    std::string m_prefix;
    std::string m_suffix;
    int32_t m_valueInterpSpeed = 4;
    float m_valueDelay = 0.03f;
    float m_stepValue = 0.02f;
    bool m_resetOnLevelUp = true;

private:
    /// Labels from the manager's level and an unanimated bar at its progress; startTask false
    /// when called from the bar task's own last step, which is ending anyway.
    void Initialise(bool startTask);
    void Apply(float newValue, bool animate, bool startTask);
    void Fill();
    void RestartBar();
    void OnXPChanged(float progress);
    void OnLevelUp(int32_t level);
    Ink::Task Bar();

    bool m_leveledUp = false;
    float m_value = 0.f;
    float m_followValue = 0.f;
    bool m_subscribed = false;
    Ink::TaskHandle m_bar;
};

}  // namespace TamGameplay
