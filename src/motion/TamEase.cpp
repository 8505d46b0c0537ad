/*
 * Implements a family of easing curves as stateless functions of progress, and hands them out as
 * function objects chosen by enumerator or built around an animation curve. Most families come as
 * a trio: an ease-in, an ease-out that mirrors it, and an in-out that joins two half-size pieces
 * at x = 0.5. Changing one formula of a trio therefore calls for checking its partners and the
 * join.
 */
#include "motion/TamEase.h"

#include "engine/base/Math.h"

#include <cmath>

namespace TamGameplay {
namespace {

// Float literals of the constants the curves were tuned with; not recomputed from double pi.
constexpr float PI = 3.1415927f;
// Both constants are angular steps for the elastic sines: one wave per 3 units of 10x here, and
// one per 4.5 units of 20x for the in-out curve.
constexpr float ELASTIC_C4 = 2.0943952f;  // 2π/3
constexpr float ELASTIC_C5 = 1.3962635f;  // 2π/4.5

// libm in double, rounded once to float, like the engine's other transcendental helpers.
float Pow2(float y) { return static_cast<float>(std::pow(2.0, static_cast<double>(y))); }

float Sq(float v) { return v * v; }
float Cube(float v) { return v * v * v; }
float Quart(float v) { return v * v * v * v; }
float Quint(float v) { return v * v * v * v * v; }

}  // namespace

// An enumerator without its own case falls through to Linear, so a new curve needs a case here as
// well as an entry in the table of TypeName.
TamEase::EaseFunction TamEase::GetEase(Type type) {
    switch (type) {
        case Type::IN_SINE: return EaseInSine;
        case Type::OUT_SINE: return EaseOutSine;
        case Type::IN_OUT_SINE: return EaseInOutSine;
        case Type::IN_BACK: return EaseInBack;
        case Type::OUT_BACK: return EaseOutBack;
        case Type::IN_OUT_BACK: return EaseInOutBack;
        case Type::IN_QUAD: return EaseInQuad;
        case Type::OUT_QUAD: return EaseOutQuad;
        case Type::IN_OUT_QUAD: return EaseInOutQuad;
        case Type::IN_CUBIC: return EaseInCubic;
        case Type::OUT_CUBIC: return EaseOutCubic;
        case Type::IN_OUT_CUBIC: return EaseInOutCubic;
        case Type::IN_QUART: return EaseInQuart;
        case Type::OUT_QUART: return EaseOutQuart;
        case Type::IN_OUT_QUART: return EaseInOutQuart;
        case Type::IN_QUINT: return EaseInQuint;
        case Type::OUT_QUINT: return EaseOutQuint;
        case Type::IN_OUT_QUINT: return EaseInOutQuint;
        case Type::IN_EXPO: return EaseInExpo;
        case Type::OUT_EXPO: return EaseOutExpo;
        case Type::IN_OUT_EXPO: return EaseInOutExpo;
        case Type::IN_CIRC: return EaseInCirc;
        case Type::OUT_CIRC: return EaseOutCirc;
        case Type::IN_OUT_CIRC: return EaseInOutCirc;
        case Type::IN_ELASTIC: return EaseInElastic;
        case Type::OUT_ELASTIC: return EaseOutElastic;
        case Type::IN_OUT_ELASTIC: return EaseInOutElastic;
        case Type::IN_BOUNCE: return EaseInBounce;
        case Type::OUT_BOUNCE: return EaseOutBounce;
        case Type::IN_OUT_BOUNCE: return EaseInOutBounce;
        case Type::LINEAR:
        case Type::NONE: break;
    }
    return Linear;
}

TamEase::EaseFunction TamEase::GetEase(std::shared_ptr<const Ink::AnimationCurve> curve) {
    if (!curve) return GetEase(Type::LINEAR);
    // The closure holds a share of the curve, which keeps it alive as long as the returned
    // function or a copy of it exists.
    return [curve = std::move(curve)](float x) { return curve->Evaluate(x); };
}

const char* TamEase::TypeName(Type type) {
    // Indexed by the enumerator's integer value, so the order here must match the enumeration
    // exactly; IN_BACK = 4 picks the fifth entry.
    static constexpr const char* NAMES[] = {
        "LINEAR",      "IN_SINE",      "OUT_SINE",       "IN_OUT_SINE", "IN_BACK",     "OUT_BACK",
        "IN_OUT_BACK", "IN_QUAD",      "OUT_QUAD",       "IN_OUT_QUAD", "IN_CUBIC",    "OUT_CUBIC",
        "IN_OUT_CUBIC", "IN_QUART",    "OUT_QUART",      "IN_OUT_QUART", "IN_QUINT",   "OUT_QUINT",
        "IN_OUT_QUINT", "IN_EXPO",     "OUT_EXPO",       "IN_OUT_EXPO", "IN_CIRC",     "OUT_CIRC",
        "IN_OUT_CIRC", "IN_ELASTIC",   "OUT_ELASTIC",    "IN_OUT_ELASTIC", "IN_BOUNCE", "OUT_BOUNCE",
        "IN_OUT_BOUNCE", "NONE",
    };
    auto index = static_cast<int32_t>(type);
    // The lower bound matters because the underlying type is signed and a cast can produce a
    // negative value.
    return index >= 0 && index < static_cast<int32_t>(std::size(NAMES)) ? NAMES[index] : "?";
}

float TamEase::Linear(float x) { return x; }

float TamEase::EaseInSine(float x) { return 1.f - Ink::Mathf::Cos(x * PI * 0.5f); }
float TamEase::EaseOutSine(float x) { return Ink::Mathf::Sin(x * PI * 0.5f); }
float TamEase::EaseInOutSine(float x) { return (Ink::Mathf::Cos(x * PI) - 1.f) * -0.5f; }

// The two coefficients differ by 1, so the curve ends at 1. The squared term dominates early and
// pulls the value below zero: x = 0.5 gives about -0.088.
float TamEase::EaseInBack(float x) { return IN_BACK_C3 * Cube(x) - IN_BACK_C1 * Sq(x); }

float TamEase::EaseOutBack(float x) {
    // Shifting by one puts the end of the motion at u = 0, where both terms vanish and the result
    // is 1. At x = 0.5 it has already overshot to about 1.088.
    float u = x - 1.f;
    return 1.f + OUT_BACK_C3 * Cube(u) + OUT_BACK_C1 * Sq(u);
}

float TamEase::EaseInOutBack(float x) {
    constexpr float C2 = IN_OUT_BACK_C2;
    // Each half is a back curve at double speed and half height. Both formulas give 0.5 at x =
    // 0.5, so the switch causes no jump.
    if (x < 0.5f) return (Sq(2.f * x) * ((C2 + 1.f) * 2.f * x - C2)) / 2.f;
    float u = 2.f * x - 2.f;
    return (Sq(u) * ((C2 + 1.f) * u + C2) + 2.f) / 2.f;
}

float TamEase::EaseInQuad(float x) { return Sq(x); }
// The ease-out forms of the power curves are the ease-in turned by half a turn, 1 - f(1 - x): x =
// 0.5 gives 0.75 here against 0.25 for EaseInQuad.
float TamEase::EaseOutQuad(float x) { return 1.f - Sq(1.f - x); }
// In the in-out power curves the first factor is 2 to the power minus one, here 2, then 4, 8 and
// 16, so that both branches reach 0.5 in the middle. For this one x = 0.25 gives 0.125 and x =
// 0.75 gives 0.875.
float TamEase::EaseInOutQuad(float x) { return x < 0.5f ? 2.f * Sq(x) : 1.f - Sq(2.f - 2.f * x) / 2.f; }

float TamEase::EaseInCubic(float x) { return Cube(x); }
float TamEase::EaseOutCubic(float x) { return 1.f - Cube(1.f - x); }
float TamEase::EaseInOutCubic(float x) { return x < 0.5f ? 4.f * Cube(x) : 1.f - Cube(2.f - 2.f * x) / 2.f; }

float TamEase::EaseInQuart(float x) { return Quart(x); }
float TamEase::EaseOutQuart(float x) { return 1.f - Quart(1.f - x); }
float TamEase::EaseInOutQuart(float x) { return x < 0.5f ? 8.f * Quart(x) : 1.f - Quart(2.f - 2.f * x) / 2.f; }

float TamEase::EaseInQuint(float x) { return Quint(x); }
float TamEase::EaseOutQuint(float x) { return 1.f - Quint(1.f - x); }
float TamEase::EaseInOutQuint(float x) { return x < 0.5f ? 16.f * Quint(x) : 1.f - Quint(2.f - 2.f * x) / 2.f; }

// Without the special case the curve would start at 2^-10, about 0.001, instead of 0.
float TamEase::EaseInExpo(float x) { return x == 0.f ? 0.f : Pow2(10.f * x - 10.f); }
// The power never reaches zero, so the formula alone would stop near 0.999 at x = 1.
float TamEase::EaseOutExpo(float x) { return x == 1.f ? 1.f : 1.f - Pow2(-10.f * x); }

float TamEase::EaseInOutExpo(float x) {
    // The exact ends are handled first because the halves below miss them by about 0.0005; they
    // meet at 0.5, where the exponent is 0.
    if (x == 0.f) return 0.f;
    if (x == 1.f) return 1.f;
    return x < 0.5f ? Pow2(20.f * x - 10.f) / 2.f : (2.f - Pow2(10.f - 20.f * x)) / 2.f;
}

// Follows a quarter of the unit circle: x = 0.6 gives 1 - 0.8 = 0.2.
float TamEase::EaseInCirc(float x) { return 1.f - Ink::Mathf::Sqrt(1.f - Sq(x)); }
float TamEase::EaseOutCirc(float x) { return Ink::Mathf::Sqrt(1.f - Sq(x - 1.f)); }

float TamEase::EaseInOutCirc(float x) {
    // Two half-size arcs: x = 0.3 gives 0.1 and x = 0.7 gives 0.9.
    return x < 0.5f ? (1.f - Ink::Mathf::Sqrt(1.f - Sq(2.f * x))) / 2.f
                    : (Ink::Mathf::Sqrt(1.f - Sq(2.f - 2.f * x)) + 1.f) / 2.f;
}

float TamEase::EaseInElastic(float x) {
    if (x == 0.f) return 0.f;
    if (x == 1.f) return 1.f;
    // A sine with a period of 0.3 in x, whose amplitude doubles with each 0.1 of progress and
    // reaches 1 at the end.
    return -Pow2(10.f * x - 10.f) * Ink::Mathf::Sin((10.f * x - 10.75f) * ELASTIC_C4);
}

float TamEase::EaseOutElastic(float x) {
    if (x == 0.f) return 0.f;
    // The decaying wave still adds about 0.0005 at x = 1, so the end value is returned directly.
    if (x == 1.f) return 1.f;
    // The wave swings around the target of 1 and shrinks: x = 0.1 gives 0.5 * 0.5 + 1 = 1.25.
    return Pow2(-10.f * x) * Ink::Mathf::Sin((10.f * x - 0.75f) * ELASTIC_C4) + 1.f;
}

float TamEase::EaseInOutElastic(float x) {
    if (x == 0.f) return 0.f;
    if (x == 1.f) return 1.f;
    float a = 20.f * x;
    // The 11.125 offset makes the sine -1 at x = 0.5, where a is 10, so the growing and the
    // decaying branch both give 0.5.
    float s = Ink::Mathf::Sin((a - 11.125f) * ELASTIC_C5);
    return x < 0.5f ? -(Pow2(a - 10.f) * s) / 2.f : Pow2(10.f - a) * s / 2.f + 1.f;
}

// Plays the out curve backwards and upside down, so the bounces come at the start.
float TamEase::EaseInBounce(float x) { return 1.f - EaseOutBounce(1.f - x); }

float TamEase::EaseOutBounce(float x) {
    constexpr float N = OUT_BOUNCE_N1;
    // Four parabolas of the same steepness. N is 2.75 squared, so the first reaches 1 at x =
    // 1/2.75; the later ones are centred between touches and dip to 0.75, 0.9375 and 0.984375. At
    // x = 0.5 the second gives about 0.7656.
    if (x < 0.36363637f) return N * Sq(x);
    if (x < 0.72727275f) return N * Sq(x - 0.54545456f) + 0.75f;
    // The third boundary was tuned as a double comparison; keep it so the branch points match.
    if (static_cast<double>(x) < 0.9090909090909091) return N * Sq(x - 0.8181818f) + 0.9375f;
    return N * Sq(x - 0.95454544f) + 0.984375f;
}

float TamEase::EaseInOutBounce(float x) {
    // Each half rescales x to the full 0 to 1 range of the out curve; the first half runs it in
    // reverse. x = 0.25 gives about 0.117 and x = 0.75 about 0.883.
    return x < 0.5f ? (1.f - EaseOutBounce(1.f - 2.f * x)) / 2.f : (1.f + EaseOutBounce(2.f * x - 1.f)) / 2.f;
}

}  // namespace TamGameplay
