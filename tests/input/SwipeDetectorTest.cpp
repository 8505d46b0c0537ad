/*
 * Plays scripted presses and releases against a SwipeDetector and compares the direction it
 * reports with the expected one. Four listeners append to one string, which Swipe() clears, fills
 * by running the gesture and returns, so an expected value is a direction name or nothing. Time
 * passes only through Engine::Tick, so a case sets its speed through the number and length of its
 * frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/world/InputSystem.h"
#include "input/SwipeDetector.h"

using namespace Ink;

namespace {

class SwipeDetectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        InputSystem::Get();
        m_swipe = GameObject::Create("Swipe")->AddComponent<SwipeDetector>();
        // Names are appended rather than assigned, so a gesture that fired two events would give
        // "leftup" and fail the comparison.
        auto note = [this](const char* what) { return Callback<void()>::Lambda([this, what] { m_fired += what; }); };
        m_swipe->onSwipeLeft().AddListener(note("left"));
        m_swipe->onSwipeRight().AddListener(note("right"));
        m_swipe->onSwipeUp().AddListener(note("up"));
        m_swipe->onSwipeDown().AddListener(note("down"));
        Engine::Tick(0.125f);
    }
    void TearDown() override { Engine::Reset(); }
    /// Press, then release at start + delta after frames frames of dt seconds.
    std::string Swipe(Vector2 delta, int frames, float dt) {
        m_fired.clear();
        const Vector2 start{500, 800};
        ScriptedInput::PointerDown(start);
        Engine::Tick(dt);
        // The press tick is already done, so the release comes frames * dt after it: 2 frames of
        // 0.05 s make 0.1 s, and 200 px then means 2000 px/s.
        for (int i = 1; i < frames; ++i) Engine::Tick(dt);
        ScriptedInput::PointerUp(start + delta);
        Engine::Tick(dt);
        Engine::Tick(dt);
        return m_fired;
    }
    // The angle opens from left towards up: 0 gives (-length, 0) and 90 gives (0, length).
    static Vector2 At(float degreesFromLeft, float length) {
        const float r = degreesFromLeft * Mathf::DEG2RAD;
        return {-length * std::cos(r), length * std::sin(r)};
    }

    SwipeDetector* m_swipe = nullptr;
    std::string m_fired;
};

TEST_F(SwipeDetectorTest, DirectionDistanceAndSpeedLimits) {
    struct Case { const char* name; Vector2 delta; int frames; float dt; const char* fired; };
    // Defaults: 45 degrees, more than 60 px, more than 1500 px/s (all strict).
    const Case cases[] = {
        {"200 px left in 0.1 s", {-200, 0}, 2, 0.05f, "left"},
        {"the same over 0.2 s is too slow", {-200, 0}, 4, 0.05f, ""},
        {"right", {200, 0}, 2, 0.05f, "right"},
        {"up", {0, 200}, 2, 0.05f, "up"},
        {"down", {0, -200}, 2, 0.05f, "down"},
        {"exactly between left and up", {-200, 200}, 2, 0.05f, ""},
        {"44 degrees above left", At(44.f, 200.f), 2, 0.05f, "left"},
        {"46 degrees above left is up", At(46.f, 200.f), 2, 0.05f, "up"},
        {"a fast 50 px flick", {-50, 0}, 1, 0.0078125f, ""},
        {"exactly 60 px", {-60, 0}, 1, 0.0078125f, ""},
        {"61 px", {-61, 0}, 1, 0.0078125f, "left"},
        {"exactly 1500 px/s", {-375, 0}, 2, 0.125f, ""},
        {"just over 1500 px/s", {-376, 0}, 2, 0.125f, "left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Swipe(c.delta, c.frames, c.dt), c.fired);
    }
}

// At time scale 0 the ticks add no game time, so 400 px has no usable speed and must not count as
// a swipe. At scale 1 the same gesture runs at 4000 px/s and passes.
TEST_F(SwipeDetectorTest, NoGameTimeMeansNoSwipe) {
    Time::SetTimeScale(0.f);
    EXPECT_EQ(Swipe({-400, 0}, 2, 0.05f), "") << "press and release in the same instant of game time";
    Time::SetTimeScale(1.f);
    m_swipe->SetLimits(45.f, 60.f, 1500.f);
    EXPECT_EQ(Swipe({-400, 0}, 2, 0.05f), "left");
}

}  // namespace
