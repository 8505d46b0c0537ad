/*
 * Checks the timed operations in CoroutineUtils and AutoExtensions: moves, rotations, value and
 * colour fades, waits and repeats. A started task runs its first step inside Start() and one
 * further step per Frame(), so a test sees one value before its first frame. The fixture's frames
 * last 0.25 s, which makes a one-second operation advance in quarters. Reports are collected in
 * vectors and completion is counted in m_done. Operations differ in the frame in which they
 * finish, and the expected sequences pin that down.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/TaskRunner.h"
#include "motion/AutoExtensions.h"
#include "motion/CoroutineUtils.h"

using namespace Ink;
using TamGameplay::AutoExtensions;
using TamGameplay::CoroutineUtils;
using Type = TamGameplay::TamEase::Type;

namespace {

// Frame delta 0.25 s: the tables below are the documented step sequences.
class CoroutineUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        m_host = GameObject::Create("Host")->AddComponent<Component>();
        // One frame passes before a test starts a task, so the frame delta is already 0.25 s when
        // the first step reads it inside Start().
        Frame();
    }
    void TearDown() override { Engine::Reset(); }
    void Frame() { Engine::Tick(0.25f); }
    TaskHandle Start(Task t) { return m_host->StartCoroutine(std::move(t)); }

    Component* m_host = nullptr;
    int m_done = 0;
    CoroutineUtils::Action Done() { return CoroutineUtils::Action::Lambda([this] { ++m_done; }); }
};

// Start() writes 1, and the next frames write 2, 3 and 4. At exactly one second the task is not
// finished: the fourth frame passes the duration and is clamped to 4, and the fifth writes the
// exact target and calls back. That is why 4 appears twice.
TEST_F(CoroutineUtilsTest, MoveToWritesTheExactTargetOneFrameAfterPassingTheDuration) {
    Transform* t = GameObject::Create("T")->transform();
    std::vector<float> xs;
    Start(CoroutineUtils::MoveTo(t, Vector3(0.f), Vector3(4, 0, 0), 1.f, Type::LINEAR, {}, Done()));
    for (int step = 0; step < 5; ++step) {
        xs.push_back(t->position().x);
        EXPECT_EQ(m_done, 0);
        Frame();
    }
    EXPECT_EQ(xs, (std::vector<float>{1, 2, 3, 4, 4}));
    EXPECT_EQ(m_done, 1);
    EXPECT_EQ(t->position(), Vector3(4, 0, 0));
}

// Ends one frame sooner than MoveTo. The four reports come from Start() and three frames, and the
// fourth frame sets the end rotation and calls back.
TEST_F(CoroutineUtilsTest, RotateToInterpolatesFourStepsThenEnds) {
    Transform* t = GameObject::Create("T")->transform();
    std::vector<float> angles;
    auto report = CoroutineUtils::VectorCallback::Lambda([&](Vector3 e) { angles.push_back(e.y); });
    Start(CoroutineUtils::RotateTo(t, Vector3(0, 80, 0), 1.f, Type::LINEAR, report, Done()));
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(m_done, 0);
    Frame();  // fifth step: the exact end rotation and the callback, no further report
    ASSERT_EQ(angles.size(), 4u);
    // Normalised linear interpolation: not uniform in angle, so compare with the quaternion lerp.
    for (int i = 0; i < 4; ++i) {
        // The lerp lags behind an even turn at first: a quarter of the way to 80 degrees gives
        // about 19.4 degrees, not 20, which the tolerance of 0.01 would catch.
        float expected = Quat::ToEuler(Quat::Lerp(Quat::Identity(), Quat::Euler(0, 80, 0), 0.25f * (i + 1))).y;
        EXPECT_NEAR(angles[i], expected, 0.01f) << i;
    }
    EXPECT_EQ(m_done, 1);
    EXPECT_LT(Quat::Angle(t->rotation(), Quat::Euler(0, 80, 0)), 1e-3f);
}

// The first report, inside Start(), is the untouched angle 0. Four frames then add 20 degrees
// each, and the callback arrives in the same frame as the last report.
TEST_F(CoroutineUtilsTest, RotateBySpeedStartsAtEaseZeroAndEndsOnTheFifthStep) {
    Transform* t = GameObject::Create("T")->transform();
    std::vector<float> angles;
    auto report = CoroutineUtils::VectorCallback::Lambda([&](Vector3 e) { angles.push_back(e.y); });
    Start(CoroutineUtils::Rotate(t, Vector3(0, 80, 0), 1.f, Type::LINEAR, report, Done()));
    for (int i = 0; i < 4; ++i) Frame();
    ASSERT_EQ(angles.size(), 5u);
    const float expected[] = {0, 20, 40, 60, 80};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(angles[i], expected[i], 0.05f) << i;
    EXPECT_EQ(m_done, 1);
}

TEST_F(CoroutineUtilsTest, LerpFloatReportsValuesThenCallsBackWithoutAnotherValue) {
    struct Case { bool clamp; std::vector<float> values; };
    // The fifth value is taken at 1.25 s, past the end. Clamping holds it at 10, and without
    // clamping the line runs on to 12.5. The callback follows one frame later without a value, and
    // the sixth frame shows that nothing more comes.
    const Case cases[] = {{true, {2.5f, 5, 7.5f, 10, 10}}, {false, {2.5f, 5, 7.5f, 10, 12.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clamp ? "clamp on" : "clamp off");
        std::vector<float> values;
        m_done = 0;
        auto cb = CoroutineUtils::FloatCallback::Lambda([&](float v) { values.push_back(v); });
        Start(CoroutineUtils::LerpFloat(0, 10, 1, cb, Done(), Type::LINEAR, c.clamp));
        for (int i = 0; i < 6; ++i) Frame();
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(m_done, 1);
    }
}

// Everything happens inside Start(), with no frame in between: the end value is reported once and
// the callback runs once. A division by such a duration would give no usable progress.
TEST_F(CoroutineUtilsTest, NonPositiveDurationReportsTheEndValueAndFinishesAtOnce) {
    for (float duration : {0.f, -1.f}) {
        SCOPED_TRACE(duration);
        std::vector<float> values;
        m_done = 0;
        auto cb = CoroutineUtils::FloatCallback::Lambda([&](float v) { values.push_back(v); });
        Start(CoroutineUtils::LerpFloat(0, 10, duration, cb, Done()));
        EXPECT_EQ(values, (std::vector<float>{10}));
        EXPECT_EQ(m_done, 1);
        Transform* t = GameObject::Create("T")->transform();
        Time::SetTimeScale(0.f);  // a zero frame delta must not produce NaN either
        Start(CoroutineUtils::MoveTo(t, Vector3(0.f), Vector3(1, 2, 3), duration));
        EXPECT_EQ(t->position(), Vector3(1, 2, 3));
        Time::SetTimeScale(1.f);
    }
}

TEST_F(CoroutineUtilsTest, WaitsCallBackInTheirFrames) {
    int64_t at = -1;
    auto mark = CoroutineUtils::Action::Lambda([&] { at = Time::frameCount(); });
    int64_t start = Time::frameCount();
    Start(CoroutineUtils::WaitFrames(2, mark));
    Frame();
    EXPECT_EQ(at, -1);
    Frame();
    EXPECT_EQ(at, start + 2);
    // Cleared so that the frame number left by the first wait cannot satisfy the next check.
    at = -1;
    Start(CoroutineUtils::WaitFrames(0, mark));
    EXPECT_EQ(at, start + 2) << "frames <= 0 calls back at once";
}

// The first run comes after the delay of 1 s and the others 0.5 s apart. After the third run at 2
// s the task waits one more interval, so it is still running at 2.25 s and ends at 2.5 s.
TEST_F(CoroutineUtilsTest, InvokeRepeatingRunsOnScheduleAndEnds) {
    std::vector<float> runs;
    float t0 = Time::time();
    auto action = CoroutineUtils::Action::Lambda([&] { runs.push_back(Time::time() - t0); });
    TaskHandle h = Start(CoroutineUtils::InvokeRepeating(action, 1.f, 0.5f, 3));
    for (int i = 0; i < 9; ++i) Frame();  // up to 2.25 s
    EXPECT_EQ(runs, (std::vector<float>{1.f, 1.5f, 2.f}));
    EXPECT_TRUE(TaskScheduler::IsRunning(h));
    Frame();  // 2.5 s: ends
    EXPECT_FALSE(TaskScheduler::IsRunning(h));

    runs.clear();
    // The action holds runs and t0 by reference, so resetting both is enough to use it again.
    t0 = Time::time();
    // A count of 0 means no limit: 20 frames of 0.25 s give 20 runs, and the task goes on.
    TaskHandle forever = Start(CoroutineUtils::InvokeRepeating(action, 0.25f, 0.25f, 0));
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(runs.size(), 20u);
    EXPECT_TRUE(TaskScheduler::IsRunning(forever));
}

// The unscaled move takes one step in Start() and one in Frame(), so it reaches half of 4. The
// second move uses the default scaled time, which stands still, and stays at 0.
TEST_F(CoroutineUtilsTest, UnscaledInterpolationProceedsAtTimeScaleZero) {
    Time::SetTimeScale(0.f);
    Transform* t = GameObject::Create("T")->transform();
    Start(CoroutineUtils::MoveTo(t, Vector3(0.f), Vector3(4, 0, 0), 1.f, Type::LINEAR, {}, {}, true, true));
    Frame();
    EXPECT_FLOAT_EQ(t->position().x, 2.f);
    Transform* scaled = GameObject::Create("S")->transform();
    Start(CoroutineUtils::MoveTo(scaled, Vector3(0.f), Vector3(4, 0, 0), 1.f));
    Frame();
    EXPECT_FLOAT_EQ(scaled->position().x, 0.f);
}

// The task belongs to the shared runner and not to the moved object, so destroying the object does
// not stop it through its owner. The task has to notice the lost target itself, and the runner
// must survive.
TEST_F(CoroutineUtilsTest, AutoExtensionRunsOnTheSharedRunnerAndEndsWhenItsTargetDies) {
    Transform* t = GameObject::Create("T")->transform();
    TaskHandle h = AutoExtensions::AutoMoveTo(t, Vector3(0.f), Vector3(4, 0, 0), 1.f);
    EXPECT_TRUE(TaskScheduler::IsRunning(h));
    Destroy(t->gameObject());
    Frame();
    Frame();
    EXPECT_FALSE(TaskScheduler::IsRunning(h));
    EXPECT_TRUE(TaskRunner::Shared()->IsAlive());
}

}  // namespace

#include "engine/world/Renderers.h"

namespace {

TEST_F(CoroutineUtilsTest, ColourTargetsAreWrittenThenReportedAndEndWithTheirRenderer) {
    auto* mesh = GameObject::Create("M")->AddComponent<MeshRenderer>();
    std::vector<float> alphas;
    auto cb = CoroutineUtils::FloatCallback::Lambda([&](float a) {
        EXPECT_FLOAT_EQ(mesh->material()->color.a, a) << "the target is written before the report";
        alphas.push_back(a);
    });
    // The cast picks the overload that takes a Renderer rather than leaving the choice to the
    // MeshRenderer type.
    Start(CoroutineUtils::LerpAlpha(static_cast<Renderer*>(mesh), 1.f, 0.f, 1.f, Type::LINEAR, cb));
    Frame();
    EXPECT_EQ(alphas, (std::vector<float>{0.75f, 0.5f}));
    // Only alpha fades, and the other channels keep their values.
    EXPECT_FLOAT_EQ(mesh->material()->color.r, 1.f);

    // The material belongs to the renderer, so this pointer must not be used once the mesh object
    // is destroyed. The task holds the same target and has to end by itself.
    Material* material = mesh->material();
    TaskHandle h = Start(CoroutineUtils::LerpMaterialColour(material, Color::Black(), Color::White(), 1.f));
    Destroy(mesh->gameObject());
    Frame();
    Frame();
    EXPECT_FALSE(TaskScheduler::IsRunning(h)) << "the material went with its renderer";
}

// A flat curve at 0.5: every step of a curve form reports the midpoint, an ease type would not.
TEST_F(CoroutineUtilsTest, CurveFormsOfColourAlphaAndAutoOperationsFollowTheCurve) {
    // Black to white, alpha 1 to 0 and x from 0 to 1 all have 0.5 as their midpoint, so one
    // expected value serves the whole table. A linear ease would report a quarter step first,
    // which the check of seen[0] tells apart.
    auto flat = std::make_shared<const AnimationCurve>(AnimationCurve::Linear(0.f, 0.5f, 1.f, 0.5f));
    auto* sprite = GameObject::Create("S")->AddComponent<SpriteRenderer>();
    auto* mesh = GameObject::Create("M")->AddComponent<MeshRenderer>();
    Transform* moved = GameObject::Create("T")->transform();
    std::vector<float> seen;
    auto colour = CoroutineUtils::ColourCallback::Lambda([&](Color c) { seen.push_back(c.r); });
    auto alpha = CoroutineUtils::FloatCallback::Lambda([&](float a) { seen.push_back(a); });
    auto where = CoroutineUtils::VectorCallback::Lambda([&](Vector3 p) { seen.push_back(p.x); });
    const Color black = Color::Black(), white = Color::White();
    struct Case { const char* name; std::function<void()> start; };
    const Case cases[] = {
        {"sprite colour", [&] { Start(CoroutineUtils::LerpSpriteColour(sprite, black, white, 1.f, flat, colour)); }},
        {"material colour", [&] { Start(CoroutineUtils::LerpMaterialColour(mesh->material(), black, white, 1.f, flat, colour)); }},
        {"renderer colour", [&] { Start(CoroutineUtils::LerpRendererColour(mesh, black, white, 1.f, flat, colour)); }},
        {"material alpha", [&] { Start(CoroutineUtils::LerpAlpha(mesh->material(), 1.f, 0.f, 1.f, flat, alpha)); }},
        {"renderer alpha", [&] { Start(CoroutineUtils::LerpAlpha(static_cast<Renderer*>(mesh), 1.f, 0.f, 1.f, flat, alpha)); }},
        {"auto move", [&] { AutoExtensions::AutoMoveTo(moved, Vector3(0.f), Vector3(1, 0, 0), 1.f, flat, where); }},
        {"auto scale", [&] { AutoExtensions::AutoScaleTo(moved, Vector3(0.f), Vector3(1, 0, 0), 1.f, flat, where); }},
        {"auto sprite colour", [&] { AutoExtensions::AutoLerpColourTo(sprite, black, white, 1.f, flat, colour); }},
        {"auto renderer alpha", [&] { AutoExtensions::AutoLerpAlphaTo(static_cast<Renderer*>(mesh), 1.f, 0.f, 1.f, flat, alpha); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        c.start();
        Frame();
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_FLOAT_EQ(seen[0], 0.5f);
        EXPECT_FLOAT_EQ(seen[1], 0.5f);
        // The auto operations run on the shared runner and the others on the host, so both are
        // stopped. A task left over would add its reports to the next case and break the count of
        // two.
        m_host->StopAllCoroutines();
        TaskRunner::Shared()->StopAllCoroutines();
    }
}

}  // namespace
