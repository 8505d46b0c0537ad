/*
 * Offers fades of a graphic's colour or alpha and of a canvas group's alpha, each in two forms:
 * one returns a task for the caller to run, the other starts that task on the shared runner and
 * returns its handle. The easing is a named type or a curve, and the overload is chosen by the
 * target and easing arguments. The class holds no state, so nothing ties two fades of one target
 * together: stop the earlier one first, or both go on writing.
 */
#pragma once
#include "engine/core/TaskRunner.h"
// Timed interpolations of canvas targets, in the manner of CoroutineUtils: each returns a task that
// is not running yet; the target is written each step, then onValueChanged is called. A task whose
// target is destroyed ends silently.
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "motion/CoroutineUtils.h"

namespace TamGameplay {

// A holder for static functions. The aliases are those of CoroutineUtils, so callers can hand the
// same callbacks and curves to either class.
class UiCoroutines {
public:
    using Type = TamEase::Type;
    using Curve = CoroutineUtils::Curve;
    using Action = CoroutineUtils::Action;
    using FloatCallback = CoroutineUtils::FloatCallback;
    using ColourCallback = CoroutineUtils::ColourCallback;

    UiCoroutines() = delete;

    /// The graphic's colour from startColour to endColour.
    static Ink::Task LerpGraphicColour(Ink::Ref<Ink::Graphic> graphic, Ink::Color startColour, Ink::Color endColour,
                                       float duration, Type type = Type::LINEAR, ColourCallback onValueChanged = {},
                                       Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // The curve has no default, unlike the type above, so a call that leaves out the easing can
    // match only the type overload and runs linear. With a default on both, such a call would be
    // ambiguous.
    static Ink::Task LerpGraphicColour(Ink::Ref<Ink::Graphic> graphic, Ink::Color startColour, Ink::Color endColour,
                                       float duration, Curve curve, ColourCallback onValueChanged = {},
                                       Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    /// The graphic's alpha, from its colour read when called (r, g, b kept).
    static Ink::Task LerpAlpha(Ink::Ref<Ink::Graphic> graphic, float startAlpha, float endAlpha, float duration,
                               Type type = Type::LINEAR, FloatCallback onValueChanged = {}, Action finishedCallback = {},
                               bool clamp = true, bool unscaledTime = false);
    // Here too the graphic's colour is read in this call, not at the first step, so create the
    // task just before running it if the colour may change in between.
    static Ink::Task LerpAlpha(Ink::Ref<Ink::Graphic> graphic, float startAlpha, float endAlpha, float duration,
                               Curve curve, FloatCallback onValueChanged = {}, Action finishedCallback = {},
                               bool clamp = true, bool unscaledTime = false);
    /// The canvas group's alpha.
    static Ink::Task LerpAlpha(Ink::Ref<Ink::CanvasGroup> canvasGroup, float startAlpha, float endAlpha, float duration,
                               Type type = Type::LINEAR, FloatCallback onValueChanged = {}, Action finishedCallback = {},
                               bool clamp = true, bool unscaledTime = false);
    // Nothing is read beforehand, unlike for a graphic: each step writes only the group's alpha.
    static Ink::Task LerpAlpha(Ink::Ref<Ink::CanvasGroup> canvasGroup, float startAlpha, float endAlpha, float duration,
                               Curve curve, FloatCallback onValueChanged = {}, Action finishedCallback = {},
                               bool clamp = true, bool unscaledTime = false);

    /// The same on the shared task runner; stop them with Ink::TaskRunner::Stop.
    static Ink::TaskHandle AutoLerpColourTo(Ink::Ref<Ink::Graphic> graphic, Ink::Color startColour, Ink::Color endColour,
                                            float duration, Type type = Type::LINEAR, ColourCallback onValueChanged = {},
                                            Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false) {
        // The task holds its own copies of the target ref, callbacks and settings, so the caller's
        // variables may go out of scope while it runs.
        return Ink::TaskRunner::Run(LerpGraphicColour(graphic, startColour, endColour, duration, type, onValueChanged,
                                                      finishedCallback, clamp, unscaledTime));
    }
    // The graphic's r, g and b are fixed at this call. A colour fade running on the same graphic
    // would have its colour overwritten, and would overwrite this fade's alpha in turn.
    static Ink::TaskHandle AutoLerpAlphaTo(Ink::Ref<Ink::Graphic> graphic, float startAlpha, float endAlpha,
                                           float duration, Type type = Type::LINEAR, FloatCallback onValueChanged = {},
                                           Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false) {
        return Ink::TaskRunner::Run(
            LerpAlpha(graphic, startAlpha, endAlpha, duration, type, onValueChanged, finishedCallback, clamp, unscaledTime));
    }
    // Can run together with a fade of a graphic inside the group, as the two write to different
    // objects.
    static Ink::TaskHandle AutoLerpAlphaTo(Ink::Ref<Ink::CanvasGroup> canvasGroup, float startAlpha, float endAlpha,
                                           float duration, Type type = Type::LINEAR, FloatCallback onValueChanged = {},
                                           Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false) {
        return Ink::TaskRunner::Run(LerpAlpha(canvasGroup, startAlpha, endAlpha, duration, type, onValueChanged,
                                              finishedCallback, clamp, unscaledTime));
    }

    // The easing must be given here; leaving it out selects the type version.
    static Ink::TaskHandle AutoLerpColourTo(Ink::Ref<Ink::Graphic> graphic, Ink::Color startColour, Ink::Color endColour,
                                            float duration, Curve curve, ColourCallback onValueChanged = {},
                                            Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false) {
        // The curve is this function's own copy and is used once, so it is moved on instead of
        // copied again.
        return Ink::TaskRunner::Run(LerpGraphicColour(graphic, startColour, endColour, duration, std::move(curve),
                                                      onValueChanged, finishedCallback, clamp, unscaledTime));
    }
    static Ink::TaskHandle AutoLerpAlphaTo(Ink::Ref<Ink::Graphic> graphic, float startAlpha, float endAlpha,
                                           float duration, Curve curve, FloatCallback onValueChanged = {},
                                           Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false) {
        // Arguments are evaluated before Run is entered, so the graphic's colour is read before
        // the task starts.
        return Ink::TaskRunner::Run(LerpAlpha(graphic, startAlpha, endAlpha, duration, std::move(curve), onValueChanged,
                                              finishedCallback, clamp, unscaledTime));
    }
    static Ink::TaskHandle AutoLerpAlphaTo(Ink::Ref<Ink::CanvasGroup> canvasGroup, float startAlpha, float endAlpha,
                                           float duration, Curve curve, FloatCallback onValueChanged = {},
                                           Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false) {
        return Ink::TaskRunner::Run(LerpAlpha(canvasGroup, startAlpha, endAlpha, duration, std::move(curve),
                                              onValueChanged, finishedCallback, clamp, unscaledTime));
    }

private:
    // Both LerpAlpha overloads for a graphic end here. It is no coroutine itself: it builds two
    // colours and returns the task of GraphicColour.
    static Ink::Task GraphicAlpha(Ink::Ref<Ink::Graphic> graphic, float a, float b, float duration,
                                  TamEase::EaseFunction ease, FloatCallback cb, Action done, bool clamp, bool unscaled);
    static Ink::Task GraphicColour(Ink::Ref<Ink::Graphic> graphic, Ink::Color a, Ink::Color b, float duration,
                                   TamEase::EaseFunction ease, ColourCallback cb, Action done, bool clamp, bool unscaled);
    // Has its own step function, since a group is faded by its alpha alone.
    static Ink::Task GroupAlpha(Ink::Ref<Ink::CanvasGroup> group, float a, float b, float duration,
                                TamEase::EaseFunction ease, FloatCallback cb, Action done, bool clamp, bool unscaled);
};

}  // namespace TamGameplay
