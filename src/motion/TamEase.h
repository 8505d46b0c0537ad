#pragma once
// Easing curves: map a normalised progress x (0 at the start of a motion, 1 at its end) to an
// eased progress. Meant for x in [0, 1]; outside it the formulas apply as written.
#include "engine/anim/AnimationCurve.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace TamGameplay {

class TamEase {
public:
    enum class Type : int32_t {
        LINEAR = 0,
        IN_SINE = 1,
        OUT_SINE = 2,
        IN_OUT_SINE = 3,
        IN_BACK = 4,
        OUT_BACK = 5,
        IN_OUT_BACK = 6,
        IN_QUAD = 7,
        OUT_QUAD = 8,
        IN_OUT_QUAD = 9,
        IN_CUBIC = 10,
        OUT_CUBIC = 11,
        IN_OUT_CUBIC = 12,
        IN_QUART = 13,
        OUT_QUART = 14,
        IN_OUT_QUART = 15,
        IN_QUINT = 16,
        OUT_QUINT = 17,
        IN_OUT_QUINT = 18,
        IN_EXPO = 19,
        OUT_EXPO = 20,
        IN_OUT_EXPO = 21,
        IN_CIRC = 22,
        OUT_CIRC = 23,
        IN_OUT_CIRC = 24,
        IN_ELASTIC = 25,
        OUT_ELASTIC = 26,
        IN_OUT_ELASTIC = 27,
        IN_BOUNCE = 28,
        OUT_BOUNCE = 29,
        IN_OUT_BOUNCE = 30,
        NONE = 31,
    };

    using EaseFunction = std::function<float(float)>;

    static constexpr float IN_BACK_C1 = 1.70158f;
    static constexpr float OUT_BACK_C1 = 1.70158f;
    static constexpr float IN_OUT_BACK_C1 = 1.70158f;
    static constexpr float IN_BACK_C3 = 2.70158f;
    static constexpr float OUT_BACK_C3 = 2.70158f;
    static constexpr float IN_OUT_BACK_C2 = 2.5949095f;
    static constexpr float OUT_BOUNCE_N1 = 7.5625f;
    static constexpr float OUT_BOUNCE_D1 = 2.75f;

    /// A new function object for the curve of that type; LINEAR, NONE and values outside 0–31 give Linear.
    static EaseFunction GetEase(Type type);
    /// A function evaluating the shared curve at the progress, so later edits to the curve show;
    /// a null curve gives Linear.
    static EaseFunction GetEase(std::shared_ptr<const Ink::AnimationCurve> curve);
    /// The enumerator's name ("OUT_EXPO"), or "?" for a value outside the enumeration.
    static const char* TypeName(Type type);

    /// The curves, each progress → eased progress in 32-bit float arithmetic (powers as repeated
    /// products, trigonometry and 2^y in double rounded to float), so results are the same on every CPU.
    static float Linear(float x);
    static float EaseInSine(float x);
    static float EaseOutSine(float x);
    static float EaseInOutSine(float x);
    static float EaseInBack(float x);
    static float EaseOutBack(float x);
    static float EaseInOutBack(float x);
    static float EaseInQuad(float x);
    static float EaseOutQuad(float x);
    static float EaseInOutQuad(float x);
    static float EaseInCubic(float x);
    static float EaseOutCubic(float x);
    static float EaseInOutCubic(float x);
    static float EaseInQuart(float x);
    static float EaseOutQuart(float x);
    static float EaseInOutQuart(float x);
    static float EaseInQuint(float x);
    static float EaseOutQuint(float x);
    static float EaseInOutQuint(float x);
    /// Exactly 0 at x = 0.
    static float EaseInExpo(float x);
    /// Exactly 1 at x = 1.
    static float EaseOutExpo(float x);
    /// Exactly 0 at x = 0 and 1 at x = 1.
    static float EaseInOutExpo(float x);
    /// NaN outside [0, 1] (square root of a negative).
    static float EaseInCirc(float x);
    static float EaseOutCirc(float x);
    static float EaseInOutCirc(float x);
    /// The Elastic curves are exactly 0 at x = 0 and 1 at x = 1, and overshoot [0, 1] between.
    static float EaseInElastic(float x);
    static float EaseOutElastic(float x);
    static float EaseInOutElastic(float x);
    static float EaseInBounce(float x);
    static float EaseOutBounce(float x);
    static float EaseInOutBounce(float x);
};

}  // namespace TamGameplay
