/*
 * Compares easing functions with values worked out by hand and checks how GetEase turns a type or
 * an animation curve into a callable. A table pairs types with the functions they should select,
 * and one test walks it for the ends and for sample points inside the range. Further tests pin
 * interior values, the joins of the bounce arcs, input outside 0 to 1, and the fallback to linear.
 * No engine world is needed, since nothing here depends on frames or scene objects.
 */
#include "motion/TamEase.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>

using TamGameplay::TamEase;
using Type = TamEase::Type;

namespace {

// One expected pairing of a type with its function. exactEnds marks curves that must return
// exactly 0 and 1 at the ends; the others may miss by a rounding error.
struct Curve {
    Type type;
    float (*function)(float);
    bool exactEnds;
};

// The exponential and elastic rows demand exact ends because their power of two never reaches
// zero: 2^-10 would leave about 0.001 at the end. A new type needs a row here as well as a higher
// count in the test below.
const Curve CURVES[] = {
    {Type::LINEAR, TamEase::Linear, true},
    {Type::IN_SINE, TamEase::EaseInSine, false},
    {Type::OUT_SINE, TamEase::EaseOutSine, false},
    {Type::IN_OUT_SINE, TamEase::EaseInOutSine, false},
    {Type::IN_BACK, TamEase::EaseInBack, false},
    {Type::OUT_BACK, TamEase::EaseOutBack, false},
    {Type::IN_OUT_BACK, TamEase::EaseInOutBack, false},
    {Type::IN_QUAD, TamEase::EaseInQuad, false},
    {Type::OUT_QUAD, TamEase::EaseOutQuad, false},
    {Type::IN_OUT_QUAD, TamEase::EaseInOutQuad, false},
    {Type::IN_CUBIC, TamEase::EaseInCubic, false},
    {Type::OUT_CUBIC, TamEase::EaseOutCubic, false},
    {Type::IN_OUT_CUBIC, TamEase::EaseInOutCubic, false},
    {Type::IN_QUART, TamEase::EaseInQuart, false},
    {Type::OUT_QUART, TamEase::EaseOutQuart, false},
    {Type::IN_OUT_QUART, TamEase::EaseInOutQuart, false},
    {Type::IN_QUINT, TamEase::EaseInQuint, false},
    {Type::OUT_QUINT, TamEase::EaseOutQuint, false},
    {Type::IN_OUT_QUINT, TamEase::EaseInOutQuint, false},
    {Type::IN_EXPO, TamEase::EaseInExpo, true},
    {Type::OUT_EXPO, TamEase::EaseOutExpo, true},
    {Type::IN_OUT_EXPO, TamEase::EaseInOutExpo, true},
    {Type::IN_CIRC, TamEase::EaseInCirc, false},
    {Type::OUT_CIRC, TamEase::EaseOutCirc, false},
    {Type::IN_OUT_CIRC, TamEase::EaseInOutCirc, false},
    {Type::IN_ELASTIC, TamEase::EaseInElastic, true},
    {Type::OUT_ELASTIC, TamEase::EaseOutElastic, true},
    {Type::IN_OUT_ELASTIC, TamEase::EaseInOutElastic, true},
    {Type::IN_BOUNCE, TamEase::EaseInBounce, false},
    {Type::OUT_BOUNCE, TamEase::EaseOutBounce, false},
    {Type::IN_OUT_BOUNCE, TamEase::EaseInOutBounce, false},
};

// Twice the float epsilon is about 2.4e-7, enough for sine, root and polynomial rounding near 1
// but far too little to hide a wrong formula.
constexpr float ROUNDING = 2.f * FLT_EPSILON;

}  // namespace

TEST(TamEase, EveryTypeHasItsCurveAndReachesBothEnds) {
    // One linear curve plus ten families with in, out and in-out forms make 31. The check stops a
    // dropped row from quietly shrinking the test.
    ASSERT_EQ(std::size(CURVES), 31u);
    for (const Curve& c : CURVES) {
        SCOPED_TRACE(TamEase::TypeName(c.type));
        TamEase::EaseFunction ease = TamEase::GetEase(c.type);
        // Asserted rather than expected, because the next lines call it.
        ASSERT_TRUE(ease);
        if (c.exactEnds) {
            EXPECT_EQ(ease(0.f), 0.f);
            EXPECT_EQ(ease(1.f), 1.f);
        } else {
            EXPECT_NEAR(ease(0.f), 0.f, ROUNDING);
            EXPECT_NEAR(ease(1.f), 1.f, ROUNDING);
        }
        // The mapping picks the named function, not just one with the same ends.
        for (float x : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) EXPECT_EQ(ease(x), c.function(x)) << "x=" << x;
    }
}

TEST(TamEase, InteriorValues) {
    struct Case { const char* name; float (*f)(float); float x; float expected; float tolerance; };
    // The out-bounce rows reach each of the four arcs. At 0.2 the first gives 7.5625 · 0.04 =
    // 0.3025; at 0.5 the second gives 7.5625 · (0.5 - 1.5/2.75)² + 0.75 = 0.765625. The in form is
    // 1 minus the out form at 1 - x, so 0.5 gives 0.234375. The in-out form halves that to
    // 0.1171875 at 0.25, and at 0.75 gives (1 + 0.765625) / 2 = 0.8828125. For the circle, 1 - √(1
    // - 0.36) is 0.2 at 0.6.
    const Case cases[] = {
        {"OutExpo 0.5 = 1 - 2^-5", TamEase::EaseOutExpo, 0.5f, 0.96875f, 0.f},
        {"InExpo 0.5 = 2^-5", TamEase::EaseInExpo, 0.5f, 0.03125f, 0.f},
        {"InOutExpo 0.25 = 2^-5 / 2", TamEase::EaseInOutExpo, 0.25f, 0.015625f, 0.f},
        {"InOutExpo 0.75", TamEase::EaseInOutExpo, 0.75f, 0.984375f, 0.f},
        {"InBack overshoots below 0", TamEase::EaseInBack, 0.5f, -0.0876975f, 1e-6f},
        {"OutBack overshoots above 1", TamEase::EaseOutBack, 0.5f, 1.0876975f, 1e-6f},
        {"InOutBack first half", TamEase::EaseInOutBack, 0.25f, -0.09968184f, 1e-6f},
        {"InOutBack second half", TamEase::EaseInOutBack, 0.75f, 1.09968184f, 1e-6f},
        {"InSine 0.5 = 1 - cos(pi/4)", TamEase::EaseInSine, 0.5f, 0.29289322f, 1e-6f},
        {"OutSine 0.5 = sin(pi/4)", TamEase::EaseOutSine, 0.5f, 0.70710678f, 1e-6f},
        {"InOutSine midpoint", TamEase::EaseInOutSine, 0.5f, 0.5f, 1e-6f},
        {"InOutQuad second half", TamEase::EaseInOutQuad, 0.75f, 0.875f, 0.f},
        {"InOutCubic first half", TamEase::EaseInOutCubic, 0.25f, 0.0625f, 0.f},
        {"InOutCubic second half", TamEase::EaseInOutCubic, 0.75f, 0.9375f, 0.f},
        {"OutQuart 0.5", TamEase::EaseOutQuart, 0.5f, 0.9375f, 0.f},
        {"InOutQuart second half", TamEase::EaseInOutQuart, 0.75f, 0.96875f, 0.f},
        {"InOutQuint first half", TamEase::EaseInOutQuint, 0.25f, 0.015625f, 0.f},
        {"OutQuint 0.5", TamEase::EaseOutQuint, 0.5f, 0.96875f, 0.f},
        {"InCirc 0.6", TamEase::EaseInCirc, 0.6f, 0.2f, 1e-6f},
        {"OutCirc 0.4", TamEase::EaseOutCirc, 0.4f, 0.8f, 1e-6f},
        {"InOutCirc first half", TamEase::EaseInOutCirc, 0.25f, 0.0669873f, 1e-6f},
        {"OutElastic 0.5 = 1 + 2^-5 sin(150 deg)", TamEase::EaseOutElastic, 0.5f, 1.015625f, 1e-6f},
        {"InElastic 0.5 = -2^-5 sin(30 deg)", TamEase::EaseInElastic, 0.5f, -0.015625f, 1e-6f},
        {"InOutElastic first half", TamEase::EaseInOutElastic, 0.25f, 0.01196942f, 1e-6f},
        {"OutBounce first arc", TamEase::EaseOutBounce, 0.2f, 0.3025f, 1e-6f},
        {"OutBounce second arc", TamEase::EaseOutBounce, 0.5f, 0.765625f, 1e-6f},
        {"OutBounce third arc", TamEase::EaseOutBounce, 0.8f, 0.94f, 1e-6f},
        {"OutBounce last arc", TamEase::EaseOutBounce, 0.95f, 0.98453125f, 1e-6f},
        {"InBounce mirrors OutBounce", TamEase::EaseInBounce, 0.5f, 0.234375f, 1e-6f},
        {"InOutBounce first half", TamEase::EaseInOutBounce, 0.25f, 0.1171875f, 1e-6f},
        {"InOutBounce second half", TamEase::EaseInOutBounce, 0.75f, 0.8828125f, 1e-6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A tolerance of zero asks for exact equality. Those rows expect sums of a few powers of
        // two, such as 0.96875 = 1 - 1/32, which a float holds without rounding.
        if (c.tolerance == 0.f) {
            EXPECT_EQ(c.f(c.x), c.expected);
        } else {
            EXPECT_NEAR(c.f(c.x), c.expected, c.tolerance);
        }
    }
}

TEST(TamEase, BounceArcsMeetAtTheirBoundaries) {
    // Each arc touches the next at its boundary, so a wrong branch constant shows as a jump.
    for (float boundary : {0.36363637f, 0.72727275f, 0.90909094f}) {
        SCOPED_TRACE(boundary);
        // nextafter gives the closest float below the boundary, so the two calls fall on different
        // arcs with almost no distance between them.
        float before = TamEase::EaseOutBounce(std::nextafter(boundary, 0.f));
        float after = TamEase::EaseOutBounce(boundary);
        EXPECT_NEAR(before, 1.f, 1e-5f);
        EXPECT_NEAR(after, 1.f, 1e-5f);
    }
}

TEST(TamEase, CircOutsideUnitRangeIsNaN) {
    // The input is not clamped: 1 - 1.5² is -1.25, and its square root is NaN. The out form
    // squares x - 1, so -0.5 leads to the same -1.25. Callers have to keep x in range for these
    // curves.
    EXPECT_TRUE(std::isnan(TamEase::EaseInCirc(1.5f)));
    EXPECT_TRUE(std::isnan(TamEase::EaseOutCirc(-0.5f)));
}

TEST(TamEase, NoneUnknownAndMissingCurveAreLinear) {
    const TamEase::EaseFunction eases[] = {
        TamEase::GetEase(Type::LINEAR),
        TamEase::GetEase(Type::NONE),
        TamEase::GetEase(static_cast<Type>(99)),
        TamEase::GetEase(static_cast<Type>(-1)),
        TamEase::GetEase(std::shared_ptr<const Ink::AnimationCurve>()),
    };
    for (size_t i = 0; i < std::size(eases); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(eases[i]);
        // Inputs below 0 and above 1 must come back unchanged, which shows that the fallback does
        // not clamp either.
        for (float x : {-0.5f, 0.f, 0.3f, 1.f, 2.f}) EXPECT_EQ(eases[i](x), x);
    }
    EXPECT_STREQ(TamEase::TypeName(static_cast<Type>(99)), "?");
}

TEST(TamEase, CurveEaseEvaluatesTheSharedCurveLive) {
    auto curve = std::make_shared<Ink::AnimationCurve>(Ink::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f));
    TamEase::EaseFunction ease = TamEase::GetEase(curve);
    EXPECT_FLOAT_EQ(ease(0.5f), 0.5f);
    // At 0.25 this is 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(ease(0.25f), 0.15625f);  // smoothstep: 3t^2 - 2t^3
    // Past its last key the curve holds that key's value, so 2 reads the same as 1.
    EXPECT_FLOAT_EQ(ease(2.f), 1.f);

    // The ease captures the curve itself, so an edit after GetEase is seen.
    curve->AddKey(0.5f, 2.f);
    EXPECT_FLOAT_EQ(ease(0.5f), 2.f);

    // And keeps it alive after the caller lets go.
    curve.reset();
    // Only the ease still holds a shared pointer to the curve by now. Had it kept a plain
    // reference, this call would read freed memory.
    EXPECT_FLOAT_EQ(ease(1.f), 1.f);
}
