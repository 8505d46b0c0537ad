/*
 * Turns CoroutineUtils interpolations into single calls: a wrapper builds the coroutine from its
 * arguments, passes it straight to the runner and gives back the runner's handle. No state is kept
 * here, so a caller that may need to stop the task has to hold on to that handle. Apart from
 * AutoLerpTo, each operation comes in two forms, one with an ease type that defaults to LINEAR and
 * one with a curve that must be given; the type of that argument selects the form. The
 * interpolation itself lives in CoroutineUtils, so a new parameter there has to be threaded
 * through both forms here.
 */
#pragma once
// The interpolations of CoroutineUtils already started on the shared task runner, for callers
// without a component of their own. Each returns the running task's handle (stop it with
// Ink::TaskRunner::Stop).
#include "engine/core/TaskRunner.h"
#include "motion/CoroutineUtils.h"

namespace TamGameplay {

// The aliases take their types from TamEase and CoroutineUtils, so the signatures below follow a
// change made there.
class AutoExtensions {
public:
    using Type = TamEase::Type;
    using Curve = CoroutineUtils::Curve;
    using Action = CoroutineUtils::Action;
    using VectorCallback = CoroutineUtils::VectorCallback;

    // All functions are static and there is no instance data, so an object would serve no purpose.
    AutoExtensions() = delete;

    // A call that stops after duration runs LINEAR, clamped, on scaled time and with empty
    // callbacks. To set unscaledTime a caller must also spell out type, cb, done and clamp, since
    // defaults can be left out only from the end.
    static Ink::TaskHandle AutoMoveTo(Ink::Transform* t, Ink::Vector3 origin, Ink::Vector3 target, float duration,
                                      Type type = Type::LINEAR, VectorCallback cb = {}, Action done = {},
                                      bool clamp = true, bool unscaledTime = false) {
        return Ink::TaskRunner::Run(CoroutineUtils::MoveTo(t, origin, target, duration, type, cb, done, clamp, unscaledTime));
    }
    // Takes the same parameter types as AutoMoveTo, so the compiler won't notice if one is called
    // in place of the other. Both positions are passed on unconverted and must already be in the
    // space MoveToLocal works in.
    static Ink::TaskHandle AutoMoveToLocal(Ink::Transform* t, Ink::Vector3 origin, Ink::Vector3 target, float duration,
                                           Type type = Type::LINEAR, VectorCallback cb = {}, Action done = {},
                                           bool clamp = true, bool unscaledTime = false) {
        return Ink::TaskRunner::Run(
            CoroutineUtils::MoveToLocal(t, origin, target, duration, type, cb, done, clamp, unscaledTime));
    }
    // Both scales come from the caller; the transform's present scale isn't read here, so a caller
    // who wants to continue from it has to pass it in.
    static Ink::TaskHandle AutoScaleTo(Ink::Transform* t, Ink::Vector3 s0, Ink::Vector3 s1, float duration,
                                       Type type = Type::LINEAR, VectorCallback cb = {}, Action done = {},
                                       bool clamp = true, bool unscaledTime = false) {
        return Ink::TaskRunner::Run(CoroutineUtils::ScaleTo(t, s0, s1, duration, type, cb, done, clamp, unscaledTime));
    }
    // The third argument is a speed, not a duration, and there is no clamp parameter. The seventh
    // argument is therefore unscaledTime, whereas in AutoRotateTo it is clamp: a trailing true
    // switches to unscaled time here but merely repeats the default there.
    static Ink::TaskHandle AutoRotate(Ink::Transform* t, Ink::Vector3 targetRot, float rotationSpeed,
                                      Type type = Type::LINEAR, VectorCallback cb = {}, Action done = {},
                                      bool unscaledTime = false) {
        return Ink::TaskRunner::Run(CoroutineUtils::Rotate(t, targetRot, rotationSpeed, type, cb, done, unscaledTime));
    }
    // Unlike AutoMoveTo, this takes no starting value, only the target rotation, so the starting
    // rotation is left to the coroutine.
    static Ink::TaskHandle AutoRotateTo(Ink::Transform* t, Ink::Vector3 targetRot, float duration,
                                        Type type = Type::LINEAR, VectorCallback cb = {}, Action done = {},
                                        bool clamp = true, bool unscaledTime = false) {
        return Ink::TaskRunner::Run(CoroutineUtils::RotateTo(t, targetRot, duration, type, cb, done, clamp, unscaledTime));
    }
    // Mirrors AutoRotateTo argument for argument; the coroutine named in the body is the only
    // difference, so keep the two signatures in step.
    static Ink::TaskHandle AutoRotateToLocal(Ink::Transform* t, Ink::Vector3 targetRot, float duration,
                                             Type type = Type::LINEAR, VectorCallback cb = {}, Action done = {},
                                             bool clamp = true, bool unscaledTime = false) {
        return Ink::TaskRunner::Run(
            CoroutineUtils::RotateToLocal(t, targetRot, duration, type, cb, done, clamp, unscaledTime));
    }
    /// Colours of sprites, materials and renderers on the shared runner.
    static Ink::TaskHandle AutoLerpColourTo(Ink::SpriteRenderer* sprite, Ink::Color from, Ink::Color to, float duration,
                                            Type type = Type::LINEAR, CoroutineUtils::ColourCallback cb = {},
                                            Action done = {}, bool clamp = true, bool unscaledTime = false) {
        // The AutoLerpColourTo overloads are told apart by the pointer type alone, and each leads
        // to a differently named coroutine. A bare nullptr fits several of them and is rejected as
        // ambiguous, so it would need a cast to the intended type.
        return Ink::TaskRunner::Run(CoroutineUtils::LerpSpriteColour(sprite, from, to, duration, type, cb, done, clamp, unscaledTime));
    }
    // For callers that hold the material itself; one that holds its renderer reaches
    // LerpRendererColour through the overload below instead.
    static Ink::TaskHandle AutoLerpColourTo(Ink::Material* material, Ink::Color from, Ink::Color to, float duration,
                                            Type type = Type::LINEAR, CoroutineUtils::ColourCallback cb = {},
                                            Action done = {}, bool clamp = true, bool unscaledTime = false) {
        return Ink::TaskRunner::Run(
            CoroutineUtils::LerpMaterialColour(material, from, to, duration, type, cb, done, clamp, unscaledTime));
    }
    static Ink::TaskHandle AutoLerpColourTo(Ink::Renderer* renderer, Ink::Color from, Ink::Color to, float duration,
                                            Type type = Type::LINEAR, CoroutineUtils::ColourCallback cb = {},
                                            Action done = {}, bool clamp = true, bool unscaledTime = false) {
        return Ink::TaskRunner::Run(
            CoroutineUtils::LerpRendererColour(renderer, from, to, duration, type, cb, done, clamp, unscaledTime));
    }
    // Works on single floats, so cb is a FloatCallback here and not the ColourCallback of the
    // colour versions; a callback written for one doesn't carry over to the other.
    static Ink::TaskHandle AutoLerpAlphaTo(Ink::Material* material, float from, float to, float duration,
                                           Type type = Type::LINEAR, CoroutineUtils::FloatCallback cb = {},
                                           Action done = {}, bool clamp = true, bool unscaledTime = false) {
        return Ink::TaskRunner::Run(CoroutineUtils::LerpAlpha(material, from, to, duration, type, cb, done, clamp, unscaledTime));
    }
    // Calls the same LerpAlpha name as the material version; the pointer type picks the overload
    // inside CoroutineUtils too.
    static Ink::TaskHandle AutoLerpAlphaTo(Ink::Renderer* renderer, float from, float to, float duration,
                                           Type type = Type::LINEAR, CoroutineUtils::FloatCallback cb = {},
                                           Action done = {}, bool clamp = true, bool unscaledTime = false) {
        return Ink::TaskRunner::Run(CoroutineUtils::LerpAlpha(renderer, from, to, duration, type, cb, done, clamp, unscaledTime));
    }
    /// LerpFloat on game time on the shared runner.
    static Ink::TaskHandle AutoLerpTo(float startValue, float endValue, float duration,
                                      CoroutineUtils::FloatCallback valueChangedCallback, Action finishedCallback = {},
                                      Type type = Type::LINEAR, bool clamp = true) {
        // The final false is unscaledTime, which this wrapper doesn't expose; a caller needing
        // unscaled time has to pass LerpFloat to the runner directly. There is no target object,
        // so the values come out through valueChangedCallback, which is why that argument has no
        // default. Note that both callbacks stand before type here, the reverse of the other
        // wrappers.
        return Ink::TaskRunner::Run(CoroutineUtils::LerpFloat(startValue, endValue, duration, valueChangedCallback,
                                                              finishedCallback, type, clamp, false));
    }
    // The same operations with an animation curve instead of an ease type.
    static Ink::TaskHandle AutoMoveTo(Ink::Transform* t, Ink::Vector3 origin, Ink::Vector3 target, float duration,
                                      Curve curve, VectorCallback cb = {}, Action done = {}, bool clamp = true,
                                      bool unscaledTime = false) {
        // The curve arrives by value, so the move gives away the wrapper's own copy and a caller's
        // named curve stays usable. Don't read curve after this point.
        return Ink::TaskRunner::Run(
            CoroutineUtils::MoveTo(t, origin, target, duration, std::move(curve), cb, done, clamp, unscaledTime));
    }
    // The curve has no default on purpose of overloading: with one, a call ending at duration
    // would match both forms and fail to compile as ambiguous.
    static Ink::TaskHandle AutoMoveToLocal(Ink::Transform* t, Ink::Vector3 origin, Ink::Vector3 target, float duration,
                                           Curve curve, VectorCallback cb = {}, Action done = {}, bool clamp = true,
                                           bool unscaledTime = false) {
        return Ink::TaskRunner::Run(
            CoroutineUtils::MoveToLocal(t, origin, target, duration, std::move(curve), cb, done, clamp, unscaledTime));
    }
    // The curve sits where the ease type does in the other form, so switching a call between the
    // two changes one argument and leaves the rest in place.
    static Ink::TaskHandle AutoScaleTo(Ink::Transform* t, Ink::Vector3 s0, Ink::Vector3 s1, float duration, Curve curve,
                                       VectorCallback cb = {}, Action done = {}, bool clamp = true,
                                       bool unscaledTime = false) {
        return Ink::TaskRunner::Run(
            CoroutineUtils::ScaleTo(t, s0, s1, duration, std::move(curve), cb, done, clamp, unscaledTime));
    }
    static Ink::TaskHandle AutoRotate(Ink::Transform* t, Ink::Vector3 targetRot, float rotationSpeed, Curve curve,
                                      VectorCallback cb = {}, Action done = {}, bool unscaledTime = false) {
        // As in the ease form, no clamp is passed; the last argument is unscaledTime.
        return Ink::TaskRunner::Run(
            CoroutineUtils::Rotate(t, targetRot, rotationSpeed, std::move(curve), cb, done, unscaledTime));
    }
    static Ink::TaskHandle AutoRotateTo(Ink::Transform* t, Ink::Vector3 targetRot, float duration, Curve curve,
                                        VectorCallback cb = {}, Action done = {}, bool clamp = true,
                                        bool unscaledTime = false) {
        // Here clamp comes before unscaledTime, so a single trailing bool sets clamp.
        return Ink::TaskRunner::Run(
            CoroutineUtils::RotateTo(t, targetRot, duration, std::move(curve), cb, done, clamp, unscaledTime));
    }
    // The target goes to RotateToLocal as given, with no conversion from world space.
    static Ink::TaskHandle AutoRotateToLocal(Ink::Transform* t, Ink::Vector3 targetRot, float duration, Curve curve,
                                             VectorCallback cb = {}, Action done = {}, bool clamp = true,
                                             bool unscaledTime = false) {
        return Ink::TaskRunner::Run(
            CoroutineUtils::RotateToLocal(t, targetRot, duration, std::move(curve), cb, done, clamp, unscaledTime));
    }
    // Ownership of the sprite stays with the caller. The task can outlast this call, so the
    // pointer must stay valid for as long as the coroutine uses it.
    static Ink::TaskHandle AutoLerpColourTo(Ink::SpriteRenderer* sprite, Ink::Color from, Ink::Color to, float duration,
                                            Curve curve, CoroutineUtils::ColourCallback cb = {}, Action done = {},
                                            bool clamp = true, bool unscaledTime = false) {
        return Ink::TaskRunner::Run(
            CoroutineUtils::LerpSpriteColour(sprite, from, to, duration, std::move(curve), cb, done, clamp, unscaledTime));
    }
    static Ink::TaskHandle AutoLerpColourTo(Ink::Material* material, Ink::Color from, Ink::Color to, float duration,
                                            Curve curve, CoroutineUtils::ColourCallback cb = {}, Action done = {},
                                            bool clamp = true, bool unscaledTime = false) {
        // The material is passed on directly, with no renderer lookup on the way.
        return Ink::TaskRunner::Run(CoroutineUtils::LerpMaterialColour(material, from, to, duration, std::move(curve), cb,
                                                                       done, clamp, unscaledTime));
    }
    static Ink::TaskHandle AutoLerpColourTo(Ink::Renderer* renderer, Ink::Color from, Ink::Color to, float duration,
                                            Curve curve, CoroutineUtils::ColourCallback cb = {}, Action done = {},
                                            bool clamp = true, bool unscaledTime = false) {
        // The renderer goes on as it is; how its colour is reached is decided in
        // LerpRendererColour.
        return Ink::TaskRunner::Run(CoroutineUtils::LerpRendererColour(renderer, from, to, duration, std::move(curve), cb,
                                                                       done, clamp, unscaledTime));
    }
    static Ink::TaskHandle AutoLerpAlphaTo(Ink::Material* material, float from, float to, float duration, Curve curve,
                                           CoroutineUtils::FloatCallback cb = {}, Action done = {}, bool clamp = true,
                                           bool unscaledTime = false) {
        // LerpAlpha is called in four shapes from this class: material or renderer, each with an
        // ease type or a curve. Removing or merging one of them there affects the matching wrapper
        // here.
        return Ink::TaskRunner::Run(
            CoroutineUtils::LerpAlpha(material, from, to, duration, std::move(curve), cb, done, clamp, unscaledTime));
    }
    static Ink::TaskHandle AutoLerpAlphaTo(Ink::Renderer* renderer, float from, float to, float duration, Curve curve,
                                           CoroutineUtils::FloatCallback cb = {}, Action done = {}, bool clamp = true,
                                           bool unscaledTime = false) {
        // Only the curve is moved; cb and done are passed as named variables, just as in the other
        // wrappers.
        return Ink::TaskRunner::Run(
            CoroutineUtils::LerpAlpha(renderer, from, to, duration, std::move(curve), cb, done, clamp, unscaledTime));
    }
};

}  // namespace TamGameplay
