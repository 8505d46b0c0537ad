/*
 * Fades a canvas group's alpha, and an optional background colour, in or out over a set time. Each
 * request resolves its curve and duration, activates the object and starts up to two parallel
 * coroutines. Only the alpha task, or the delay that stands in for it, carries the completion
 * callback. Starting a fade stops the tasks of the previous one.
 */
#include "ui/FadeWidget.h"

#include "engine/base/Log.h"
#include "ui/UiCoroutines.h"

namespace TamGameplay {

INK_REGISTER_TYPE_AS(FadeWidget, "FadeWidget");
static const bool s_fadeActionNames = Ink::EnumNames<FadeWidget::FadeAction>::Register(
    {{"NOTHING", 0}, {"FADE_IN", 1}, {"FADE_OUT", 2}});

Ink::CanvasGroup* FadeWidget::Group() {
    // Looked up on demand too, so a fade requested before Start still finds the group.
    if (!m_canvasGroup) m_canvasGroup = Ink::Ref<Ink::CanvasGroup>(GetComponent<Ink::CanvasGroup>());
    return m_canvasGroup.Get();
}

void FadeWidget::Start() {
    m_canvasGroup = Ink::Ref<Ink::CanvasGroup>(GetComponent<Ink::CanvasGroup>());
    // With the default action, NOTHING, this hides the widget as soon as it starts.
    Fade(m_fadeActionOnStart, {}, TamEase::Type::NONE, -1);
}

void FadeWidget::OnDestroy() {
    StopCoroutine(m_canvasFadeCoroutine);
    StopCoroutine(m_imageColorCoroutine);
}

void FadeWidget::Fade(FadeAction fadeAction, const Action& callback, TamEase::Type easeType, int32_t timeOverrideMs) {
    const TamEase::Type ease = easeType == TamEase::Type::NONE ? m_fadeType : easeType;
    // Zero is a valid override and gives a fade of no length; only negative values select the
    // field. An override of 250 gives 0.25 seconds.
    const float seconds = static_cast<float>(timeOverrideMs < 0 ? m_fadeTimeMs : timeOverrideMs) / 1000.f;
    switch (fadeAction) {
        case FadeAction::FADE_IN:
            // The object must be active before its coroutines can start, and an earlier fade-out
            // may have left it hidden.
            gameObject()->SetActive(true);
            RunVisuals(0.f, 1.f, m_transparentColor, m_opaqueColor, ease, seconds, callback);
            break;
        case FadeAction::FADE_OUT:
            gameObject()->SetActive(true);
            RunVisuals(1.f, 0.f, m_opaqueColor, m_transparentColor, ease, seconds, Action::Lambda([this, callback] {
                // Hiding comes first, so the callback finds the widget already inactive and may
                // show it again without being undone.
                Hide();
                callback();
            }, this));
            break;
        case FadeAction::NOTHING:
            Hide();
            break;
    }
}

void FadeWidget::RunVisuals(float startAlpha, float endAlpha, Ink::Color startColor, Ink::Color endColor,
                            TamEase::Type ease, float seconds, const Action& completion) {
    if (!gameObject()->activeInHierarchy()) {
        // No task can run under an inactive parent; a caller waiting on the callback must not hang.
        Ink::Log::Warning("FadeWidget '" + gameObject()->GetName() +
                          "': a parent is inactive, so the fade completes at once");
        StopCoroutine(m_imageColorCoroutine);
        StopCoroutine(m_canvasFadeCoroutine);
        // Applies the end state directly, so the widget looks right once the parent becomes
        // active.
        if (Ink::Image* image = m_backgroundImage.Get()) image->SetColor(endColor);
        if (Ink::CanvasGroup* group = Group()) group->SetAlpha(endAlpha);
        completion();
        return;
    }
    if (Ink::Image* image = m_backgroundImage.Get()) {
        StopCoroutine(m_imageColorCoroutine);
        m_imageColorCoroutine = StartCoroutine(UiCoroutines::LerpGraphicColour(image, startColor, endColor, seconds, ease));
    }
    StopCoroutine(m_canvasFadeCoroutine);
    if (Ink::CanvasGroup* group = Group()) {
        // The completion belongs to this task alone; giving it to the colour task as well would
        // call it twice.
        m_canvasFadeCoroutine =
            StartCoroutine(UiCoroutines::LerpAlpha(group, startAlpha, endAlpha, seconds, ease, {}, completion));
    } else {
        Ink::Log::Error("FadeWidget '" + gameObject()->GetName() + "' has no CanvasGroup to fade; add one");
        // Without a group, the callback still comes after the full fade time, so callers keep
        // their timing.
        m_canvasFadeCoroutine = StartCoroutine(CoroutineUtils::Delay(seconds, completion));
    }
}

void FadeWidget::Hide() {
    gameObject()->SetActive(false);
    // Alpha is cleared as well, so activating the object later does not flash an opaque layer.
    if (Ink::CanvasGroup* group = Group()) group->SetAlpha(0.f);
}

}  // namespace TamGameplay
