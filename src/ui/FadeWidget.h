#pragma once
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "motion/TamEase.h"

namespace TamGameplay {

/// A layer of a canvas that covers (fades in to opaque) and uncovers (fades out to transparent)
/// the screen: its canvas group's alpha, and optionally a background image's colour, along an
/// easing curve. A new fade replaces the running one; a replaced fade's callback never runs.
class FadeWidget : public Ink::Component {
public:
    enum class FadeAction : int32_t { NOTHING = 0, FADE_IN = 1, FADE_OUT = 2 };
    using Action = Ink::Callback<void()>;

    void Start() override;
    void OnDestroy() override;
    /// Starts a fade; easeType NONE takes m_fadeType, a negative timeOverrideMs takes m_fadeTimeMs.
    /// FADE_IN calls fadeCompleteCallback when covered; FADE_OUT hides the widget and then calls it;
    /// NOTHING hides the widget at once without the callback.
    void Fade(FadeAction fadeAction, const Action& fadeCompleteCallback = {}, TamEase::Type easeType = TamEase::Type::NONE,
              int32_t timeOverrideMs = -1);

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_opaqueColor", &FadeWidget::m_opaqueColor)
            .Field("m_transparentColor", &FadeWidget::m_transparentColor)
            .Field("m_backgroundImage", &FadeWidget::m_backgroundImage)
            .Field("m_fadeTimeMs", &FadeWidget::m_fadeTimeMs)
            .Field("m_fadeType", &FadeWidget::m_fadeType)
            .Field("m_fadeActionOnStart", &FadeWidget::m_fadeActionOnStart);
    }

private:
    Ink::CanvasGroup* Group();
    void RunVisuals(float startAlpha, float endAlpha, Ink::Color startColor, Ink::Color endColor,
                    TamEase::Type ease, float seconds, const Action& completion);
    void Hide();

    Ink::Color m_opaqueColor = Ink::Color::Black();
    Ink::Color m_transparentColor = Ink::Color::Clear();
    Ink::Ref<Ink::Image> m_backgroundImage;
    int32_t m_fadeTimeMs = 500;
    TamEase::Type m_fadeType = TamEase::Type::LINEAR;
    FadeAction m_fadeActionOnStart = FadeAction::NOTHING;

    Ink::Ref<Ink::CanvasGroup> m_canvasGroup;
    Ink::TaskHandle m_canvasFadeCoroutine;
    Ink::TaskHandle m_imageColorCoroutine;
};

}  // namespace TamGameplay
