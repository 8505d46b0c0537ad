/*
 * Checks the mostly stateless helpers for strings, angles, ranges, colours and lists, along with
 * the smooth-damp classes, which keep a value and a speed between calls. No fixture is used, so a
 * test that needs engine time resets the engine itself before and after. Tests that draw random
 * numbers seed the generator first, which makes their results repeatable. The cases concentrate on
 * edges: ties, reversed or empty ranges, wrap-around, rounding and malformed input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "motion/ListExtensions.h"
#include "motion/MathHelper.h"
#include "motion/SmoothDamp.h"
#include "motion/StringUtils.h"

using namespace Ink;
using TamGameplay::ListExtensions;
using TamGameplay::MathHelper;
using TamGameplay::StringUtils;

namespace {

// An underscore goes in where a lower-case letter meets a capital, so a run of capitals stays
// whole and "XMLParser" gets none. Blanks inside the text turn into one underscore, even before a
// capital, and those at either end are dropped.
TEST(StringUtilsTest, ConvertToConstCase) {
    struct Case { const char* in; const char* out; };
    for (const Case& c : {Case{"levelCompleteScreen", "LEVEL_COMPLETE_SCREEN"}, Case{"XMLParser", "XMLPARSER"},
                          Case{"Main Menu", "MAIN_MENU"}, Case{"", ""}, Case{"a", "A"}, Case{"  tab\tBar ", "TAB_BAR"}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(StringUtils::ConvertToConstCase(c.in), c.out);
    }
}

TEST(MathHelperTest, AnglesNormaliseClampAndRound) {
    EXPECT_FLOAT_EQ(MathHelper::NormalizeAngle(-90.f), 270.f);
    EXPECT_FLOAT_EQ(MathHelper::NormalizeAngle(720.f), 0.f);
    // A remainder just below zero must not come back as 360.
    float tiny = MathHelper::NormalizeAngle(-1e-6f);
    // A float near 360 has steps of about 3e-5, so adding 360 to -1e-6 rounds to exactly 360. The
    // result has to lie in a range that includes 0 and excludes 360.
    EXPECT_GE(tiny, 0.f);
    EXPECT_LT(tiny, 360.f);

    // Limits may be negative, but the result is given from 0 up to 360. 350 equals -10 and lies
    // inside, so it stays; 200 equals -160, is held at -30 and comes back as 330.
    EXPECT_FLOAT_EQ(MathHelper::ClampAngle(350.f, -30.f, 30.f), 350.f);
    EXPECT_FLOAT_EQ(MathHelper::ClampAngle(200.f, -30.f, 30.f), 330.f);
    EXPECT_FLOAT_EQ(MathHelper::ClampAngle(10.f, -30.f, 30.f), 10.f);

    auto roundedZ = [](float z) {
        return Quat::ToEuler(MathHelper::RoundRotation2D(Quat::AngleAxis(z, Vec::Forward()), 90.f)).z;
    };
    EXPECT_NEAR(roundedZ(44.f), 0.f, 1e-3f);
    EXPECT_NEAR(roundedZ(46.f), 90.f, 1e-3f);
    EXPECT_NEAR(roundedZ(200.f), 180.f, 1e-3f);
}

TEST(MathHelperTest, RoundRotation2DTakesTheUpperMultipleOnATie) {
    // z = 45 exactly: |0 − 45| is not below |90 − 45|, so 90 wins.
    Quaternion q = Quat::Euler(0.f, 0.f, 45.f);
    // The tie exists only if 45 survives the trip through a quaternion, so that is settled before
    // the rounding is judged.
    ASSERT_FLOAT_EQ(Quat::ToEuler(q).z, 45.f);
    EXPECT_NEAR(Quat::ToEuler(MathHelper::RoundRotation2D(q, 90.f)).z, 90.f, 1e-3f);
}

// When outMin is above outMax, the clamp must use the smaller of the two as its lower bound. Into
// [10, 0], an input of 2 maps to -10 and is held at 0, while -1 maps to 20 and is held at 10.
TEST(MathHelperTest, MapFloatClampedHandlesBothOutputOrders) {
    struct Case { float value, outMin, outMax, expected; };
    for (const Case& c : {Case{0.5f, 0.f, 10.f, 5.f}, Case{2.f, 0.f, 10.f, 10.f}, Case{-1.f, 0.f, 10.f, 0.f},
                          Case{0.5f, 10.f, 0.f, 5.f}, Case{2.f, 10.f, 0.f, 0.f}, Case{-1.f, 10.f, 0.f, 10.f}}) {
        SCOPED_TRACE(testing::Message() << c.value << " into [" << c.outMin << ", " << c.outMax << "]");
        EXPECT_FLOAT_EQ(MathHelper::MapFloatClamped(c.value, 0.f, 1.f, c.outMin, c.outMax), c.expected);
    }
    EXPECT_FLOAT_EQ(MathHelper::MapFloatUnclamped(2.f, 0.f, 1.f, 10.f, 0.f), -10.f);
    EXPECT_FLOAT_EQ(MathHelper::Remap(5.f, 0.f, 10.f, 100.f, 200.f), 150.f);
}

// The result is the value's position between two keys, held to the output range: (5 - 2) / (8 - 2)
// = 0.5. With equal keys that division would be 0 / 0, so the function acts as a step instead: 0
// below the key and 1 on it.
TEST(MathHelperTest, KeyInterpolateClampsAndNeverReturnsNaN) {
    EXPECT_FLOAT_EQ(MathHelper::KeyInterpolate(5.f, 2.f, 8.f, 0.f, 1.f), 0.5f);
    EXPECT_FLOAT_EQ(MathHelper::KeyInterpolate(1.f, 2.f, 8.f, 0.f, 1.f), 0.f);
    EXPECT_FLOAT_EQ(MathHelper::KeyInterpolate(9.f, 2.f, 8.f, 0.f, 1.f), 1.f);
    EXPECT_FLOAT_EQ(MathHelper::KeyInterpolate(3.f, 3.f, 3.f, 0.f, 1.f), 1.f);
    EXPECT_FLOAT_EQ(MathHelper::KeyInterpolate(2.f, 3.f, 3.f, 0.f, 1.f), 0.f);
}

TEST(MathHelperTest, LongPowerWrapsWithoutLooping) {
    EXPECT_EQ(MathHelper::LongPower(7, 0), 1);
    EXPECT_EQ(MathHelper::LongPower(-3, 3), -27);
    EXPECT_EQ(MathHelper::LongPower(10, 18), 1000000000000000000LL);
    // From here results wrap modulo 2^64: 2^63 lands on the lowest signed value and 2^64 on 0.
    // Signed overflow is undefined in C++, so the product has to be formed in unsigned arithmetic
    // to give these values.
    EXPECT_EQ(MathHelper::LongPower(2, 63), INT64_MIN);
    EXPECT_EQ(MathHelper::LongPower(2, 64), 0);
    EXPECT_EQ(MathHelper::LongPower(-1, UINT64_MAX), -1);  // would take forever multiplying one by one
}

TEST(MathHelperTest, DirectionsAndAngles) {
    EXPECT_NEAR(MathHelper::AngleBetween({0, 0}, {1, 1}), 45.f, 1e-4f);
    EXPECT_NEAR(MathHelper::AngleBetween({0, 0}, {-1, -1}), -135.f, 1e-4f);
    // Coinciding points have no direction; the agreed answer is 0.
    EXPECT_EQ(MathHelper::AngleBetween({2, 2}, {2, 2}), 0.f);
    // The 3D form measures in the xz plane and ignores height: the y difference of 1 plays no
    // part, and z = -1 gives -90.
    EXPECT_NEAR(MathHelper::AngleBetween3D({0, 0, 0}, {0, 1, -1}), -90.f, 1e-4f);
    // The default turns the vector clockwise, and passing false turns it the other way.
    EXPECT_EQ(MathHelper::PerpendicularVector2D({1, 2, 0}), Vector3(2, -1, 0));
    EXPECT_EQ(MathHelper::PerpendicularVector2D({1, 2, 0}, false), Vector3(-2, 1, 0));
    EXPECT_TRUE(Vec::Approximately(MathHelper::RotateDirectionByAngle({1, 0, 0}, 90.f), {0, 1, 0}));
    // The angle is taken from the target back to the origin, so −y ends up facing the target.
    EXPECT_TRUE(Vec::Approximately(MathHelper::LookAt2D({0, 0, 0}, {0, 5, 0}) * Vec::Up(), {0, -1, 0}));
    // RotateByAngle takes radians, unlike the degrees used above. It also turns in the xz plane
    // and returns unit length, so the input length of 3 is lost.
    EXPECT_TRUE(Vec::Approximately(MathHelper::RotateByAngle({0, 0, 3}, Mathf::PI / 2.f), {-1, 0, 0}));
    // The centre's height is dropped: y comes back as 0, not 5.
    EXPECT_TRUE(Vec::Approximately(MathHelper::PointOnCircle3D({1, 5, 1}, 0.f), {2, 0, 1}));
    EXPECT_NEAR(MathHelper::AngleOnCircle3D({0, 0, 0}, {0, 0, 2}), Mathf::PI / 2.f, 1e-6f);
    EXPECT_EQ(MathHelper::LimitMagnitude({3, 4, 0}, 10.f), Vector3(3, 4, 0));
    EXPECT_TRUE(Vec::Approximately(MathHelper::LimitMagnitude({3, 4, 0}, 1.f), {0.6f, 0.8f, 0}));
}

// The new angle is the given one plus speed times frame time: 0 + 2π * 0.25 = π/2, which puts the
// point 2 above the centre. The angle is not kept between calls, so the clockwise call starts from
// 0 again and ends 2 below.
TEST(MathHelperTest, MoveInCircleAdvancesByOneFrame) {
    Engine::Reset();
    Engine::Tick(0.25f);
    Vector3 p = MathHelper::MoveInCircle({1, 1, 0}, 2.f, 0.f, 2.f * Mathf::PI, false);  // a quarter turn in 0.25 s
    EXPECT_TRUE(Vec::Approximately(p, {1, 3, 0}));
    p = MathHelper::MoveInCircle({1, 1, 0}, 2.f, 0.f, 2.f * Mathf::PI, true);
    EXPECT_TRUE(Vec::Approximately(p, {1, -1, 0}));
    Engine::Reset();
}

TEST(MathHelperTest, ClosestPoint) {
    // The last two points are equally near, and the earlier one wins.
    EXPECT_EQ(MathHelper::GetClosest({0, 0, 0}, std::vector<Vector3>{{5, 0, 0}, {1, 1, 0}, {-1, 1, 0}}), Vector3(1, 1, 0));
    Vector3 none = MathHelper::GetClosest({0, 0, 0}, std::vector<Vector3>{});
    // An empty list yields negative infinity, which callers can tell from a real position.
    EXPECT_TRUE(std::isinf(none.x) && none.x < 0.f);
}

TEST(MathHelperTest, ColoursRoundTripThroughHex) {
    // Channels are cut down, not rounded: 0.5 * 255 = 127.5 becomes 7F.
    EXPECT_EQ(MathHelper::ColorToHex({1.f, 0.5f, 0.f, 1.f}), "FF7F00FF");
    // Channels outside 0 to 1 are clamped and NaN counts as 0, so neither can produce a bad digit
    // pair.
    EXPECT_EQ(MathHelper::ColorToHex({2.f, -1.f, NAN, 0.f}), "FF000000");
    // Because ColorToHex cuts down, a byte divided by 255 and multiplied back could land just
    // under itself and lose one. The loop takes red and blue through all 256 values to rule that
    // out.
    for (int v = 0; v < 256; ++v) {
        char hex[9];
        std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", v, 255 - v, v, 255);
        SCOPED_TRACE(hex);
        ASSERT_EQ(MathHelper::ColorToHex(MathHelper::HexToColor(hex)), hex);
    }
    struct Case { const char* hex; Color expected; };
    // Short forms double each digit, so F80 reads as FF8800, and a missing alpha means opaque. A
    // leading #, a digit that is not hexadecimal or an unsupported length gives Clear.
    for (const Case& c : {Case{"F80", {1.f, 0x88 / 255.f, 0.f, 1.f}}, Case{"F808", {1.f, 0x88 / 255.f, 0.f, 0x88 / 255.f}},
                          Case{"00ff00", {0.f, 1.f, 0.f, 1.f}}, Case{"#00FF00", Color::Clear()}, Case{"GG0000", Color::Clear()},
                          Case{"12345", Color::Clear()}}) {
        SCOPED_TRACE(c.hex);
        EXPECT_TRUE(MathHelper::AreColoursEqual(MathHelper::HexToColor(c.hex), c.expected, 1e-6f));
    }
    // The default tolerance lies between these cases: a channel may differ by 0.01 but not by
    // 0.03.
    EXPECT_TRUE(MathHelper::AreColoursEqual({0.5f, 0.5f, 0.5f, 1.f}, {0.51f, 0.49f, 0.5f, 1.f}));
    EXPECT_FALSE(MathHelper::AreColoursEqual({0.5f, 0.5f, 0.5f, 1.f}, {0.5f, 0.5f, 0.53f, 1.f}));
}

// Hue from 0 to 1, worked out here independently of the code under test. Grey has no hue and gives
// 0. In the red sector the quotient can be negative, so 6 is added before the remainder: (1, 0,
// 0.5) gives -0.5, then 5.5, then about 0.917.
float HueOf(const Color& c) {
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    float d = mx - mn;
    if (d <= 0.f) return 0.f;
    float h = mx == c.r ? std::fmod((c.g - c.b) / d + 6.f, 6.f) : mx == c.g ? (c.b - c.r) / d + 2.f : (c.r - c.g) / d + 4.f;
    return h / 6.f;
}

TEST(MathHelperTest, RandomColoursStayInTheirHueSaturationAndValueBands) {
    Random::InitState(7);
    for (int i = 0; i < 2000; ++i) {
        Color c = MathHelper::MakeRandomColour();
        float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
        SCOPED_TRACE(i);
        ASSERT_LE(HueOf(c), 0.8f + 1e-4f);
        // The largest channel is the HSV value. Asserting it first also keeps the saturation
        // division below away from zero.
        ASSERT_GE(mx, 0.8f - 1e-5f);
        // Saturation must lie between 0.5 and 0.8, written as a midpoint and a half width.
        ASSERT_NEAR((mx - mn) / mx, 0.65f, 0.15f + 1e-4f);
        ASSERT_EQ(c.a, 1.f);
    }
}

TEST(SmoothDampTest, FloatSettlesOnTheTargetWithoutOvershoot) {
    TamGameplay::SmoothDampFloat f(0.f, 0.3f);
    float last = 0.f;
    for (int i = 0; i < 200; ++i) {
        float v = f.SmoothDamp(10.f, 1.f / 60.f);
        ASSERT_GE(v, last);
        ASSERT_LE(v, 10.f);
        last = v;
    }
    EXPECT_NEAR(f.CurrentValue(), 10.f, 1e-3f);
    // Moving fast at a target just ahead would carry past it: it stops on the target instead.
    TamGameplay::SmoothDampFloat fast(0.f, 0.5f);
    for (int i = 0; i < 20; ++i) fast.SmoothDamp(10.f, 1.f / 60.f);
    // The guard is tested only if one step would pass the target: above 1 unit per second, a frame
    // covers more than 0.016, against a gap of 0.001.
    ASSERT_GT(fast.Speed(), 1.f);
    float target = fast.CurrentValue() + 0.001f;
    EXPECT_EQ(fast.SmoothDamp(target, 1.f / 60.f), target);
    // The speed must be cleared along with the snap, or the next call would carry on past the
    // target.
    EXPECT_EQ(fast.Speed(), 0.f);
}

TEST(SmoothDampTest, AngleTurnsTheShortWayRound) {
    TamGameplay::SmoothDampAngle a(350.f, 0.2f);
    float first = a.SmoothDamp(10.f, 1.f / 60.f);
    EXPECT_GT(first, 350.f);  // up through 360, not down through 180
    for (int i = 0; i < 300; ++i) a.SmoothDamp(10.f, 1.f / 60.f);
    // The value is not wrapped: it settles at 370, not 10, so a caller needing 0 to 360 has to
    // normalise it.
    EXPECT_NEAR(a.CurrentValue(), 370.f, 1e-2f);
}

TEST(SmoothDampTest, VectorGuardsOvershootOnTheWholeVector) {
    TamGameplay::SmoothDampVector3 v({0, 0, 0}, 0.2f);
    for (int i = 0; i < 300; ++i) v.SmoothDamp({3, -4, 0}, 1.f / 60.f);
    EXPECT_TRUE(Vec::Approximately(v.CurrentValue(), {3, -4, 0}, 1e-3f));
    TamGameplay::SmoothDampVector3 fast({0, 0, 0}, 0.5f);
    for (int i = 0; i < 20; ++i) fast.SmoothDamp({10, 0, 10}, 1.f / 60.f);
    Vector3 target = fast.CurrentValue() + Vector3(0.001f, 0.f, 0.001f);
    // Exact equality is intended: on overshoot the whole vector is set to the target, and the
    // speed drops to zero on every axis.
    EXPECT_EQ(fast.SmoothDamp(target, 1.f / 60.f), target);
    EXPECT_EQ(fast.Speed(), Vector3(0.f));
}

TEST(ListExtensionsTest, ShuffleKeepsTheElementsAndGetRandomDrawsFromTheList) {
    Random::InitState(3);
    std::vector<int> list(20);
    std::iota(list.begin(), list.end(), 0);
    std::vector<int> shuffled = list;
    ListExtensions::Shuffle(shuffled);
    // A shuffle could in principle return the same order; the fixed seed keeps this check from
    // failing now and then.
    EXPECT_NE(shuffled, list);
    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, list);

    std::vector<int> one{5};
    ListExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
    // An empty list gives the element type's default value, so for int it cannot be told from a
    // drawn 0.
    EXPECT_EQ(ListExtensions::GetRandom(std::vector<int>{}), 0);
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 300; ++i) ++seen[static_cast<size_t>(ListExtensions::GetRandom(std::vector<int>{0, 1, 2}))];
    // About 100 draws per element are expected, with a standard deviation near 8, so 50 is a wide
    // margin that still exposes an element being left out.
    for (int count : seen) EXPECT_GT(count, 50);
}

}  // namespace
