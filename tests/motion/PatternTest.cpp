/*
 * Plays single movements and chains of them frame by frame and compares transforms, timers and
 * leftovers with values worked out by hand. A movement turns its clock into a ratio, applies it to
 * the transform and, when it ends, reports the time it overshot; a pattern hands that leftover to
 * the next movement in its chain. Objects that combine movements with a pattern or a drawer are
 * built inactive and activated once complete. Frame lengths and durations are mostly binary
 * fractions, which is why many floats are compared exactly.
 */
#include <utility>

#include "motion/MotionFixture.h"
#include "motion/Pattern.h"
#include "motion/PatternDrawer.h"
#include "motion/PatternMovement.h"
#include "engine/world/Renderers.h"

using namespace Ink;
using TamGameplay::Pattern;
using TamGameplay::PatternDrawer;
using TamGameplay::PatternMovement;
using TamGameplay::Spline;
using Type = PatternMovement::TYPE;

namespace {

class PatternTest : public InkTest::MotionFixture {
protected:
    // The default end is 4 on x, so in position tests that start at the origin the local x is four
    // times the ratio. m_initial, loops and offsets keep their defaults unless a test sets them
    // before Play.
    PatternMovement* Movement(GameObject* go, Type type, float duration, Vector3 end = {4, 0, 0}) {
        auto* m = go->AddComponent<PatternMovement>();
        m->m_type = type;
        m->m_duration = duration;
        m->m_end = end;
        return m;
    }
    // Stores the leftover seconds from each finish, so the size of m_leftovers also tells how
    // often the callback ran.
    PatternMovement::FinishedCallback Record() {
        return PatternMovement::FinishedCallback::Lambda([this](float leftover) { m_leftovers.push_back(leftover); });
    }
    // A pattern over movements of the given durations, built inactive so every movement sees it.
    std::pair<Pattern*, std::vector<PatternMovement*>> Chain(std::vector<float> durations, bool pingpong = false) {
        // Pattern settings have to be in place before SetActive(true), because the pattern may
        // start its first movement before the next frame's update.
        GameObject* go = Make("Chain");
        go->SetActive(false);
        std::vector<PatternMovement*> movements;
        for (float d : durations) movements.push_back(Movement(go, Type::DELAY, d));
        auto* pattern = go->AddComponent<Pattern>();
        pattern->m_pingpong = pingpong;
        go->SetActive(true);
        return {pattern, movements};
    }
    std::vector<float> m_leftovers;
};

TEST_F(PatternTest, APassStepsThroughItsRatiosThenEndsWithTheLeftover) {
    GameObject* go = Make("Mover");
    PatternMovement* m = Movement(go, Type::POSITION, 2.f);
    m->Play(Record());
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        Frame(0.5f);
        xs.push_back(go->transform()->localPosition().x);
    }
    EXPECT_EQ(xs, (std::vector<float>{1, 2, 3, 4}));  // ratios 0.25, 0.5, 0.75, 1
    // Reaching the duration exactly already ends the pass, with a leftover of 0; no further frame
    // is needed.
    EXPECT_FALSE(m->IsPlaying());
    EXPECT_EQ(m_leftovers, std::vector<float>{0.f});
}

TEST_F(PatternTest, WithoutAPhaseOffsetTheOvershootingLastFrameShowsTheEnd) {
    GameObject* go = Make("Mover");
    PatternMovement* m = Movement(go, Type::POSITION, 2.f);
    m->Play(Record());
    std::vector<float> xs;
    for (int i = 0; i < 3; ++i) {
        Frame(0.75f);
        xs.push_back(go->transform()->localPosition().x);
    }
    // The clock reaches 2.25 s: the pass does not wrap to its start without an initial time.
    EXPECT_EQ(xs, (std::vector<float>{1.5f, 3.f, 4.f}));
    EXPECT_EQ(m_leftovers, std::vector<float>{0.25f});
}

TEST_F(PatternTest, APhaseOffsetStartsMidPassAndWrapsToTheBeginning) {
    GameObject* go = Make("Mover");
    PatternMovement* m = Movement(go, Type::POSITION, 4.f);
    m->m_initialTime = 1.f;
    m->Play(Record());
    std::vector<float> ratios;
    for (int i = 0; i < 8; ++i) {
        Frame(0.5f);
        ratios.push_back(go->transform()->localPosition().x / 4.f);
    }
    // The clock starts at 1 s, so the first frame shows 1.5 / 4 = 0.375. A ratio of exactly 1 is
    // still shown as the end, and only beyond it does the ratio wrap: 4.5 s gives 0.125. The pass
    // still lasts its full 4 s, so it finishes at 0.25 and not at the end position.
    EXPECT_EQ(ratios, (std::vector<float>{0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.f, 0.125f, 0.25f}));
    EXPECT_EQ(m_leftovers, std::vector<float>{0.f});  // ends when the clock reaches 5 s
}

TEST_F(PatternTest, LoopsRepeatAndPingPongFlipsTheDirection) {
    GameObject* go = Make("Mover");
    PatternMovement* m = Movement(go, Type::POSITION, 1.f);
    // Loops count the repeats after the first pass, so 2 means three passes.
    m->m_loops = 2;
    m->m_pingpong = true;
    m->Play(Record());
    std::vector<float> xs;
    for (int i = 0; i < 6; ++i) {
        Frame(0.5f);
        xs.push_back(go->transform()->localPosition().x);
    }
    EXPECT_EQ(xs, (std::vector<float>{2, 4, 2, 0, 2, 4}));  // three passes
    // The callback runs once for the whole play, not once for each pass.
    EXPECT_EQ(m_leftovers.size(), 1u);

    PatternMovement* endless = Movement(Make("Endless"), Type::SCALE, 0.5f);
    // A negative count repeats without end; the 40 frames below cover 40 passes.
    endless->m_loops = -1;
    endless->Play({});
    Frames(40, 0.5f);
    EXPECT_TRUE(endless->IsPlaying());
}

TEST_F(PatternTest, APositionUnderAScaledParentEndsAtTheWorldValue) {
    GameObject* parent = Make("Parent");
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = Make("Child");
    child->transform()->SetParent(parent->transform(), false);
    PatternMovement* m = Movement(child, Type::POSITION, 1.f);
    m->Play({});
    Frames(2, 0.5f);
    // The end value is meant in world space, so it is divided by the parent's scale: 4 / 2 = 2
    // locally.
    EXPECT_EQ(child->transform()->localPosition(), Vector3(2, 0, 0));
    EXPECT_EQ(child->transform()->position(), Vector3(4, 0, 0));
}

TEST_F(PatternTest, RotationScaleStopAndPause) {
    GameObject* go = Make("Turner");
    PatternMovement* turn = Movement(go, Type::ROTATION, 1.f, {0, 90, 0});
    turn->Play({});
    Frame(0.5f);
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 45.f, 1e-3f);
    turn->Pause();
    Frame(0.5f);
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 45.f, 1e-3f);
    // Changed after Play to show that Stop writes the current m_initial to the transform, rather
    // than leaving the pose reached or restoring the one Play began with.
    turn->m_initial = {0, 30, 0};
    turn->Stop();
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 30.f, 1e-3f);
    EXPECT_EQ(turn->Timer(), 0.f);

    PatternMovement* grow = Movement(go, Type::SCALE, 1.f, {3, 3, 3});
    grow->m_initial = {1, 1, 1};
    // Half way from 3 back to 1 is 2, and the last frame lands on m_initial.
    grow->m_reversed = true;  // plays from the end value back to the start
    grow->Play({});
    Frame(0.5f);
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));
    Frame(0.5f);
    EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1));
}

TEST_F(PatternTest, ASplineMovementFollowsTheCurveFacingAlongIt) {
    auto* spline = Make("Path", {0, 0, 5})->AddComponent<Spline>();
    // The points are evenly spaced on a line, so the position grows evenly with the ratio. They
    // are relative to the spline's object: a quarter of 6 is 1.5, plus 5 gives 6.5.
    spline->SetPoints({{0, 0, 0}, {0, 0, 2}, {0, 0, 4}, {0, 0, 6}});
    GameObject* go = Make("Rider");
    PatternMovement* ride = Movement(go, Type::SPLINE, 2.f);
    ride->m_spline = spline;
    ride->m_orientateToSplineDirection = true;
    ride->Play({});
    Frame(0.5f);
    EXPECT_TRUE(Vec::Approximately(go->transform()->position(), {0, 0, 6.5f}));
    EXPECT_GT(Vec::Dot(go->transform()->forward(), Vec::Forward()), 0.9999f);
    // Playing backwards starts a new pass with its clock at zero. After 0.5 s the curve is read at
    // 0.75, which gives 4.5 + 5 = 9.5.
    ride->PlayBackwards({});
    Frame(0.5f);
    EXPECT_TRUE(Vec::Approximately(go->transform()->position(), {0, 0, 9.5f}));  // curve read from 1 towards 0
    EXPECT_EQ(ride->GetSplineCount(), 1);
}

TEST_F(PatternTest, AMovementOnAPatternObjectGivesUpItsOwnControl) {
    GameObject* go = Make("Chain");
    go->SetActive(false);
    PatternMovement* m = Movement(go, Type::DELAY, 1.f);
    m->m_playAtStart = true;
    m->m_loops = 3;
    m->m_timeOffset = 0.5f;
    m->m_pingpong = true;
    go->AddComponent<Pattern>()->m_playOnStart = false;
    go->SetActive(true);
    // Checked before any frame runs: activation itself must clear these settings, or the movement
    // would start and repeat on its own alongside the pattern.
    EXPECT_FALSE(m->m_playAtStart);
    EXPECT_EQ(m->m_loops, 0);
    EXPECT_EQ(m->m_timeOffset, 0.f);
    EXPECT_FALSE(m->m_pingpong);
    Frame();
    EXPECT_FALSE(m->IsPlaying());
}

TEST_F(PatternTest, TheNextMovementStartsWithTheCarriedLeftover) {
    auto [pattern, m] = Chain({1.f, 2.f});
    Frame(0.75f);
    EXPECT_TRUE(m[0]->IsPlaying());
    Frame(0.75f);
    ASSERT_TRUE(m[1]->IsPlaying());
    // 0.5 s carried over, and not advanced a second time in the frame that started it.
    EXPECT_FLOAT_EQ(m[1]->Timer(), 0.5f);
    Frame(0.75f);
    EXPECT_FLOAT_EQ(m[1]->Timer(), 1.25f);
    // The second movement reaches exactly 2 s, so nothing is carried over, and the chain begins
    // again at its first movement with a timer of 0.
    Frame(0.75f);
    ASSERT_TRUE(m[0]->IsPlaying());
    EXPECT_FLOAT_EQ(m[0]->Timer(), 0.f);
}

TEST_F(PatternTest, PingPongPlaysTheChainForwardsThenBackwardsOneMovementPerFrame) {
    auto [pattern, m] = Chain({1.f, 1.f, 1.f}, true);
    std::vector<std::string> seen;
    for (int frame = 0; frame < 8; ++frame) {
        // Frame length equals each duration, so one movement ends and the next begins in every
        // frame with nothing carried over.
        Frame(1.f);
        for (size_t i = 0; i < m.size(); ++i)
            if (m[i]->IsPlaying()) seen.push_back(std::to_string(i) + (m[i]->IsReversedDirection() ? "B" : "F"));
    }
    // Started with 0F before the first frame.
    EXPECT_EQ(seen, (std::vector<std::string>{"1F", "2F", "2B", "1B", "0B", "0F", "1F", "2F"}));
    pattern->StopPattern();
    Frame(1.f);
    for (auto* movement : m) EXPECT_FALSE(movement->IsPlaying());
}

TEST_F(PatternTest, APatternWithNothingTimedPlaysNothing) {
    // An empty chain and one made of zero durations must behave alike.
    for (std::vector<float> durations : {std::vector<float>{}, std::vector<float>{0.f, 0.f, 0.f}}) {
        SCOPED_TRACE(durations.size());
        auto [pattern, m] = Chain(durations);
        // An offset has to be used up against durations, and here there are none. PlayPattern must
        // return without starting anything instead of searching the chain forever.
        pattern->m_timeOffset = 2.f;
        Frames(3);
        pattern->PlayPattern();
        for (auto* movement : m) EXPECT_FALSE(movement->IsPlaying());
    }
    // A zero-length movement inside a timed chain is passed over.
    auto [pattern, m] = Chain({0.f, 1.f});
    Frame(0.5f);
    EXPECT_FALSE(m[0]->IsPlaying());
    EXPECT_TRUE(m[1]->IsPlaying());
}

TEST_F(PatternTest, ANegativeCarryIsLiftedByRepeatingTheMovement) {
    GameObject* go = Make("Chain");
    go->SetActive(false);
    PatternMovement* zero = Movement(go, Type::DELAY, 0.f);
    PatternMovement* timed = Movement(go, Type::DELAY, 1.f);
    auto* pattern = go->AddComponent<Pattern>();
    // Each repeat of the 1 s movement adds its duration until the carry is no longer negative:
    // -2.5, -1.5, -0.5, 0.5. The zero-length movement cannot add anything and is skipped.
    pattern->m_timeOffset = -2.5f;
    go->SetActive(true);
    // A frame of zero game time lets the pattern start without moving the clock, so the timer
    // still shows the bare carry.
    Frame(0.f);
    EXPECT_FALSE(zero->IsPlaying());
    ASSERT_TRUE(timed->IsPlaying());
    EXPECT_FLOAT_EQ(timed->Timer(), 0.5f);
}

TEST_F(PatternTest, TheDrawerLinesEachPositionMovement) {
    GameObject* go = Make("Drawn");
    go->SetActive(false);
    PatternMovement* slide = Movement(go, Type::POSITION, 1.f, {0, 3, 0});
    slide->m_initial = {1, 0, 0};
    Movement(go, Type::SCALE, 1.f);
    go->AddComponent<PatternDrawer>()->m_lineMat = {true, Color::Blue()};
    go->SetActive(true);
    Frame();
    // One child for the position movement; the scale movement has no path and gets no line.
    ASSERT_EQ(go->transform()->childCount(), 1);
    auto* line = go->transform()->GetChild(0)->gameObject()->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    // The line runs from m_initial to m_end as configured, not from where the object stands.
    EXPECT_EQ(line->m_positions, (std::vector<Vector3>{{1, 0, 0}, {0, 3, 0}}));
    EXPECT_EQ(line->material()->color, Color::Blue());
}

}  // namespace
