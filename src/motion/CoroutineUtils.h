#pragma once
// Timed tasks: waits followed by a callback, and interpolations of transforms and values over a
// duration along an easing curve. Each operation returns a task that is not running yet; start
// it on a component (Component::StartCoroutine) or use AutoExtensions for the shared runner.
// A task whose target transform is destroyed ends silently.
#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/base/Math.h"
#include "engine/core/Callback.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "motion/TamEase.h"

namespace Ink {
class Material;
class Renderer;
class SpriteRenderer;
}  // namespace Ink

namespace TamGameplay {

class CoroutineUtils {
public:
    using Type = TamEase::Type;
    using Curve = std::shared_ptr<const Ink::AnimationCurve>;
    using Action = Ink::Callback<void()>;
    using FloatCallback = Ink::Callback<void(float)>;
    using VectorCallback = Ink::Callback<void(Ink::Vector3)>;
    using ColourCallback = Ink::Callback<void(Ink::Color)>;

    CoroutineUtils() = delete;

    /// Waits delayInSeconds of game time (at least one frame), then calls finishedCallback.
    static Ink::Task Delay(float delayInSeconds, Action finishedCallback = {});
    /// As Delay, in real time (unaffected by pause and time scale).
    static Ink::Task DelayRealtime(float delayInSeconds, Action finishedCallback = {});
    /// Waits one frame `frames` times, then calls back; with frames <= 0 at once.
    static Ink::Task WaitFrames(int frames, Action finishedCallback = {});
    /// Calls back at the end of the current frame, after rendering.
    static Ink::Task WaitForEndOfFrame(Action finishedCallback = {});

    /// Moves the world position from origin to target; the exact target and the callback come
    /// one frame after the step that passes the duration.
    static Ink::Task MoveTo(Ink::Transform* transform, Ink::Vector3 origin, Ink::Vector3 target, float duration,
                            Type type = Type::LINEAR, VectorCallback onValueChanged = {}, Action finishedCallback = {},
                            bool clamp = true, bool unscaledTime = false);
    static Ink::Task MoveTo(Ink::Transform* transform, Ink::Vector3 origin, Ink::Vector3 target, float duration,
                            Curve curve, VectorCallback onValueChanged = {}, Action finishedCallback = {},
                            bool clamp = true, bool unscaledTime = false);
    static Ink::Task MoveToLocal(Ink::Transform* transform, Ink::Vector3 origin, Ink::Vector3 target, float duration,
                                 Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                                 Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Ink::Task MoveToLocal(Ink::Transform* transform, Ink::Vector3 origin, Ink::Vector3 target, float duration,
                                 Curve curve, VectorCallback onValueChanged = {}, Action finishedCallback = {},
                                 bool clamp = true, bool unscaledTime = false);
    static Ink::Task ScaleTo(Ink::Transform* transform, Ink::Vector3 startScale, Ink::Vector3 endScale, float duration,
                             Type type = Type::LINEAR, VectorCallback onValueChanged = {}, Action finishedCallback = {},
                             bool clamp = true, bool unscaledTime = false);
    static Ink::Task ScaleTo(Ink::Transform* transform, Ink::Vector3 startScale, Ink::Vector3 endScale, float duration,
                             Curve curve, VectorCallback onValueChanged = {}, Action finishedCallback = {},
                             bool clamp = true, bool unscaledTime = false);

    /// Turns the world rotation from its current value to the Euler angles targetRot (degrees);
    /// reports Euler angles in [0, 360).
    static Ink::Task RotateTo(Ink::Transform* transform, Ink::Vector3 targetRot, float duration, Type type = Type::LINEAR,
                              VectorCallback onValueChanged = {}, Action finishedCallback = {}, bool clamp = true,
                              bool unscaledTime = false);
    static Ink::Task RotateTo(Ink::Transform* transform, Ink::Vector3 targetRot, float duration, Curve curve,
                              VectorCallback onValueChanged = {}, Action finishedCallback = {}, bool clamp = true,
                              bool unscaledTime = false);
    static Ink::Task RotateToLocal(Ink::Transform* transform, Ink::Vector3 targetRot, float duration,
                                   Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                                   Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Ink::Task RotateToLocal(Ink::Transform* transform, Ink::Vector3 targetRot, float duration, Curve curve,
                                   VectorCallback onValueChanged = {}, Action finishedCallback = {}, bool clamp = true,
                                   bool unscaledTime = false);
    /// Turns to targetRot at rotationSpeed turns per second (the turn takes 1 / rotationSpeed s).
    static Ink::Task Rotate(Ink::Transform* transform, Ink::Vector3 targetRot, float rotationSpeed,
                            Type type = Type::LINEAR, VectorCallback onValueChanged = {}, Action finishedCallback = {},
                            bool unscaledTime = false);
    static Ink::Task Rotate(Ink::Transform* transform, Ink::Vector3 targetRot, float rotationSpeed, Curve curve,
                            VectorCallback onValueChanged = {}, Action finishedCallback = {}, bool unscaledTime = false);

    /// Reports start..end along the curve; the value callback is the only output.
    static Ink::Task LerpFloat(float startValue, float endValue, float duration, FloatCallback valueChangedCallback,
                               Action finishedCallback = {}, Type type = Type::LINEAR, bool clamp = true,
                               bool unscaledTime = false);
    static Ink::Task LerpFloat(float startValue, float endValue, float duration, FloatCallback valueChangedCallback,
                               Action finishedCallback, Curve curve, bool clamp = true, bool unscaledTime = false);
    static Ink::Task LerpVector(Ink::Vector3 startValue, Ink::Vector3 endValue, float duration,
                                VectorCallback valueChangedCallback, Type type = Type::LINEAR,
                                Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Ink::Task LerpVector(Ink::Vector3 startValue, Ink::Vector3 endValue, float duration,
                                VectorCallback valueChangedCallback, Curve curve, Action finishedCallback = {},
                                bool clamp = true, bool unscaledTime = false);
    static Ink::Task LerpColour(Ink::Color startColour, Ink::Color endColour, float duration,
                                ColourCallback valueChangedCallback, Type type = Type::LINEAR,
                                Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Ink::Task LerpColour(Ink::Color startColour, Ink::Color endColour, float duration,
                                ColourCallback valueChangedCallback, Curve curve, Action finishedCallback = {},
                                bool clamp = true, bool unscaledTime = false);
    /// LerpColour from color with alpha startAlpha to color with alpha endAlpha.
    static Ink::Task LerpAlpha(Ink::Color color, float startAlpha, float endAlpha, float duration,
                               ColourCallback valueChangedCallback, Type type = Type::LINEAR,
                               Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Ink::Task LerpAlpha(Ink::Color color, float startAlpha, float endAlpha, float duration,
                               ColourCallback valueChangedCallback, Curve curve, Action finishedCallback = {},
                               bool clamp = true, bool unscaledTime = false);

    /// Colour of a sprite renderer, a material, or a renderer's own material (taken when called);
    /// the target is written first, then onValueChanged is called. These and the renderer forms
    /// of LerpAlpha live in the ink_motion_renderers library, so ink_motion needs no world.
    static Ink::Task LerpSpriteColour(Ink::SpriteRenderer* sprite, Ink::Color startColour, Ink::Color endColour,
                                      float duration, Type type = Type::LINEAR, ColourCallback onValueChanged = {},
                                      Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Ink::Task LerpSpriteColour(Ink::SpriteRenderer* sprite, Ink::Color startColour, Ink::Color endColour,
                                      float duration, Curve curve, ColourCallback onValueChanged = {},
                                      Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Ink::Task LerpMaterialColour(Ink::Material* material, Ink::Color startColour, Ink::Color endColour,
                                        float duration, Type type = Type::LINEAR, ColourCallback onValueChanged = {},
                                        Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Ink::Task LerpMaterialColour(Ink::Material* material, Ink::Color startColour, Ink::Color endColour,
                                        float duration, Curve curve, ColourCallback onValueChanged = {},
                                        Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Ink::Task LerpRendererColour(Ink::Renderer* renderer, Ink::Color startColour, Ink::Color endColour,
                                        float duration, Type type = Type::LINEAR, ColourCallback onValueChanged = {},
                                        Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Ink::Task LerpRendererColour(Ink::Renderer* renderer, Ink::Color startColour, Ink::Color endColour,
                                        float duration, Curve curve, ColourCallback onValueChanged = {},
                                        Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    /// Alpha of a material's or renderer's colour (r, g, b kept as read when called).
    static Ink::Task LerpAlpha(Ink::Material* material, float startAlpha, float endAlpha, float duration,
                               Type type = Type::LINEAR, FloatCallback onValueChanged = {}, Action finishedCallback = {},
                               bool clamp = true, bool unscaledTime = false);
    static Ink::Task LerpAlpha(Ink::Material* material, float startAlpha, float endAlpha, float duration, Curve curve,
                               FloatCallback onValueChanged = {}, Action finishedCallback = {}, bool clamp = true,
                               bool unscaledTime = false);
    static Ink::Task LerpAlpha(Ink::Renderer* renderer, float startAlpha, float endAlpha, float duration,
                               Type type = Type::LINEAR, FloatCallback onValueChanged = {}, Action finishedCallback = {},
                               bool clamp = true, bool unscaledTime = false);
    static Ink::Task LerpAlpha(Ink::Renderer* renderer, float startAlpha, float endAlpha, float duration, Curve curve,
                               FloatCallback onValueChanged = {}, Action finishedCallback = {}, bool clamp = true,
                               bool unscaledTime = false);

    /// The repeating task behind Tamsel.InvokeRepeating: waits delay, then runs the action every
    /// repeatRate seconds; a positive count stops after that many runs, 0 or less never.
    static Ink::Task InvokeRepeating(Action action, float delay, float repeatRate, int repetitions = -1);

    using EaseFunction = TamEase::EaseFunction;
    /// Value interpolation shared by the value operations (also by UI colour and alpha targets).
    template <class T, class Write>
    static Ink::Task LerpValue(T start, T end, float duration, EaseFunction ease, Write write, Action finished,
                               bool clamp, bool unscaledTime);
};

}  // namespace TamGameplay

#include "motion/CoroutineUtilsImpl.h"
