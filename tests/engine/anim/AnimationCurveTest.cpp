#include "engine/anim/AnimationCurve.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

using Ink::AnimationCurve;
using Ink::Keyframe;

TEST(AnimationCurve, EmptyAndSingleKeyCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.f);
    AnimationCurve one({Keyframe{2.f, 7.f, 3.f, 3.f}});
    for (float t : {-10.f, 2.f, 10.f}) EXPECT_EQ(one.Evaluate(t), 7.f);
}

TEST(AnimationCurve, HermiteSegmentsWithClampedEnds) {
    // Keys out of order on purpose: the curve sorts them.
    AnimationCurve curve({Keyframe{2.f, 0.f, 0.f, 0.f}, Keyframe{0.f, 1.f, 0.f, 2.f}, Keyframe{1.f, 3.f, 0.f, 0.f}});
    ASSERT_EQ(curve.Keys()[0].time, 0.f);
    ASSERT_EQ(curve.Keys()[2].time, 2.f);

    struct Case { float t, expected; };
    const Case cases[] = {
        {-1.f, 1.f},       // before the first key: its value
        {0.f, 1.f},        // on keys: exact
        {1.f, 3.f},
        {2.f, 0.f},
        {5.f, 0.f},        // after the last key: its value
        {0.5f, 2.25f},     // h00·1 + h10·1·2 + h01·3 = 0.5 + 0.25 + 1.5
        {1.5f, 1.5f},      // flat tangents: smoothstep between 3 and 0
        {1.25f, 3.f * (1.f - 0.15625f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.expected);
    }
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1.f);
}

TEST(AnimationCurve, LinearFactoryIsAStraightLine) {
    AnimationCurve line = AnimationCurve::Linear(1.f, 10.f, 3.f, 20.f);
    for (float t : {1.f, 1.5f, 2.f, 2.75f, 3.f}) EXPECT_FLOAT_EQ(line.Evaluate(t), 10.f + 5.f * (t - 1.f));
}

TEST(AnimationCurve, AddKeyKeepsTimeOrderAndEqualTimesJump) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1.f, 1.f), 0);
    EXPECT_EQ(curve.AddKey(0.f, 0.f), 0);
    EXPECT_EQ(curve.AddKey(1.f, 5.f), 2);  // after the key of equal time
    EXPECT_EQ(curve.AddKey(2.f, 5.f), 3);
    // Two keys at t = 1 make a step: just before it the first value is approached, at it the second holds.
    EXPECT_NEAR(curve.Evaluate(0.9999f), 1.f, 1e-3f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.f), 5.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 5.f);
    curve.RemoveKey(2);
    EXPECT_EQ(curve.Length(), 3);
#ifdef NDEBUG
    curve.RemoveKey(7);  // out of range: asserts in debug, ignored in release
    EXPECT_EQ(curve.Length(), 3);
#endif
}

TEST(AnimationCurve, JsonRoundTripAndTolerantReading) {
    AnimationCurve curve({Keyframe{0.f, 0.f, 0.f, 1.5f}, Keyframe{1.f, 1.f, -0.25f, 0.f}});
    AnimationCurve back;
    ASSERT_TRUE(AnimationCurve::FromJson(curve.ToJson(), back));
    EXPECT_EQ(back, curve);
    EXPECT_EQ(curve.ToJson()["keys"][0]["outTangent"].get<float>(), 1.5f);

    ASSERT_TRUE(AnimationCurve::FromJsonText(R"({"keys":[{"time":1,"value":4},{"time":0,"value":2,"outTangent":1}]})", back));
    ASSERT_EQ(back.Length(), 2);
    EXPECT_EQ(back.Keys()[0], (Keyframe{0.f, 2.f, 0.f, 1.f}));
    EXPECT_EQ(back.Keys()[1], (Keyframe{1.f, 4.f, 0.f, 0.f}));
}

TEST(AnimationCurve, MalformedJsonIsReportedAndLeavesTheCurve) {
    const char* bad[] = {
        "not json",
        "[]",
        R"({"keys":3})",
        R"({"keys":[{"value":1}]})",
        R"({"keys":[{"time":"0","value":1}]})",
        R"({"keys":[{"time":0,"value":1e300}]})",
        R"({"keys":[5]})",
    };
    AnimationCurve kept = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        Ink::LogCapture log;
        AnimationCurve out = kept;
        EXPECT_FALSE(AnimationCurve::FromJsonText(text, out));
        EXPECT_EQ(out, kept);
        EXPECT_EQ(log.Count(Ink::LogLevel::Warning, "AnimationCurve"), 1);
    }
}
