/*
 * Fades colours and alphas over time. The public overloads turn a type or curve into one ease
 * function and pass it to a private helper, which hands a write function to
 * CoroutineUtils::LerpValue. A graphic's alpha takes the colour path, as a fade between two
 * colours that differ only in alpha.
 */
#include "ui/UiCoroutines.h"

namespace TamGameplay {

using Ink::Color;
using Ink::Ref;
using Ink::Task;

// A coroutine, so its parameters are taken by value: references to the caller's temporaries could
// be gone when a later frame resumes it.
Task UiCoroutines::GraphicColour(Ref<Ink::Graphic> graphic, Color a, Color b, float duration,
                                 TamEase::EaseFunction ease, ColourCallback cb, Action done, bool clamp, bool unscaled) {
    // The ref is looked up at each step because the graphic can be destroyed between frames; false
    // then ends the fade. The colour is written before cb, so a listener already finds it on the
    // graphic.
    auto write = [graphic, cb](Color c) {
        Ink::Graphic* g = graphic.Get();
        if (!g) return false;
        g->SetColor(c);
        cb(c);
        return true;
    };
    co_await CoroutineUtils::LerpValue(a, b, duration, std::move(ease), write, done, clamp, unscaled);
}

Task UiCoroutines::GroupAlpha(Ref<Ink::CanvasGroup> group, float a, float b, float duration,
                              TamEase::EaseFunction ease, FloatCallback cb, Action done, bool clamp, bool unscaled) {
    auto write = [group, cb](float v) {
        Ink::CanvasGroup* g = group.Get();
        if (!g) return false;
        g->SetAlpha(v);
        cb(v);
        return true;
    };
    co_await CoroutineUtils::LerpValue(a, b, duration, std::move(ease), write, done, clamp, unscaled);
}

Task UiCoroutines::LerpGraphicColour(Ref<Ink::Graphic> graphic, Color a, Color b, float duration, Type type,
                                     ColourCallback cb, Action done, bool clamp, bool unscaled) {
    return GraphicColour(graphic, a, b, duration, TamEase::GetEase(type), cb, done, clamp, unscaled);
}

Task UiCoroutines::LerpGraphicColour(Ref<Ink::Graphic> graphic, Color a, Color b, float duration, Curve curve,
                                     ColourCallback cb, Action done, bool clamp, bool unscaled) {
    return GraphicColour(graphic, a, b, duration, TamEase::GetEase(std::move(curve)), cb, done, clamp, unscaled);
}

Task UiCoroutines::GraphicAlpha(Ref<Ink::Graphic> graphic, float a, float b, float duration,
                                TamEase::EaseFunction ease, FloatCallback cb, Action done, bool clamp, bool unscaled) {
    const Ink::Graphic* g = graphic.Get();
    // Read during the call, as this is a plain function and not a coroutine. Fading (1, 0.5, 0, 1)
    // from 0 to 1 runs from (1, 0.5, 0, 0) to (1, 0.5, 0, 1).
    const Color c = g ? g->color() : Color::White();
    // The colour fade reports whole colours; the caller's callback wants the alpha alone.
    auto report = ColourCallback::Lambda([cb](Color v) { cb(v.a); });
    return GraphicColour(graphic, c.WithAlpha(a), c.WithAlpha(b), duration, ease, report, done, clamp, unscaled);
}

Task UiCoroutines::LerpAlpha(Ref<Ink::Graphic> graphic, float a, float b, float duration, Type type, FloatCallback cb,
                             Action done, bool clamp, bool unscaled) {
    return GraphicAlpha(graphic, a, b, duration, TamEase::GetEase(type), cb, done, clamp, unscaled);
}

Task UiCoroutines::LerpAlpha(Ref<Ink::Graphic> graphic, float a, float b, float duration, Curve curve, FloatCallback cb,
                             Action done, bool clamp, bool unscaled) {
    return GraphicAlpha(graphic, a, b, duration, TamEase::GetEase(std::move(curve)), cb, done, clamp, unscaled);
}

Task UiCoroutines::LerpAlpha(Ref<Ink::CanvasGroup> group, float a, float b, float duration, Type type, FloatCallback cb,
                             Action done, bool clamp, bool unscaled) {
    return GroupAlpha(group, a, b, duration, TamEase::GetEase(type), cb, done, clamp, unscaled);
}

Task UiCoroutines::LerpAlpha(Ref<Ink::CanvasGroup> group, float a, float b, float duration, Curve curve,
                             FloatCallback cb, Action done, bool clamp, bool unscaled) {
    return GroupAlpha(group, a, b, duration, TamEase::GetEase(std::move(curve)), cb, done, clamp, unscaled);
}

}  // namespace TamGameplay
