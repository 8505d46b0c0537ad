/*
 * Checks where the indicator layer puts its arrows, when it hides them and how its target list
 * behaves. A test adds world targets, runs a frame so that the layer projects and places them,
 * then reads the indicator's active flag, canvas position and scale. Positions are measured from
 * the canvas centre, so the right edge is at x = 540 and the top at y = 960. The last test does
 * the same for a UI element that follows a world object.
 */
#include <string>

#include "engine/base/Log.h"
#include "IndicatorsFixture.h"
#include "ui/OnScreenIndicators.h"
#include "ui/UIFollowWorldSpaceObject.h"

using Ink::GameObject;
using Ink::Vector2;
using Ink::Vector3;

namespace {

using OnScreenIndicatorsTest = InkTest::IndicatorsFixture;

// The second argument forces the indicator to show while its target is in view; it then sits on
// the target, here at the centre.
TEST_F(OnScreenIndicatorsTest, OnScreenTargetsHideTheirIndicatorUnlessForced) {
    m_layer->AddTarget(Target({0, 0, 10}), false, 1);
    m_layer->AddTarget(Target({0, 0, 10}), true, 1);
    Frame();
    EXPECT_FALSE(Indicator(0)->activeSelf());
    ASSERT_TRUE(Indicator(1)->activeSelf());
    EXPECT_NEAR(Placed(1).x, 0.f, 0.5f);
    EXPECT_NEAR(Placed(1).y, 0.f, 0.5f);
}

// Arrows stop 50 units inside the edge, hence 490 and 910. Behind the camera a plain perspective
// divide would mirror the sides, so a target at x = 6, z = -10 must still come out on the right.
// One straight behind has no side and goes to the bottom.
TEST_F(OnScreenIndicatorsTest, OffScreenTargetsSitInsideTheEdgeOnTheirSideAlsoBehindTheCamera) {
    struct Case { const char* what; Vector3 at; Vector2 placed; };
    for (const Case& c : {Case{"far right", {100, 0, 10}, {540 - 50, 0}}, Case{"far left", {-100, 0, 10}, {-540 + 50, 0}},
                          Case{"far up", {0, 100, 10}, {0, 960 - 50}},
                          Case{"behind, right", {6, 0, -10}, {540 - 50, 0}},
                          Case{"behind, above", {0, 8, -10}, {0, 960 - 50}},
                          Case{"straight behind", {0, 0, -10}, {0, -960 + 50}}}) {
        SCOPED_TRACE(c.what);
        // Starting from an empty list makes the new target entry 0 and keeps an earlier placement
        // from turning this one into a glide.
        m_layer->ClearAllTargets();
        m_layer->AddTarget(Target(c.at), false, 1);
        Frame();
        ASSERT_TRUE(Indicator()->activeSelf()) << "behind the camera counts as off screen";
        EXPECT_NEAR(Placed().x, c.placed.x, 0.5f);
        EXPECT_NEAR(Placed().y, c.placed.y, 0.5f);
    }
}

// The unforced indicator was hidden while its target was in view, so its first edge position is
// taken at once; later edge moves are limited to the speed per frame. The target enters and leaves
// twice, but each callback runs once.
TEST_F(OnScreenIndicatorsTest, ALeavingTargetGlidesAtTheScaledSpeedAndNotifiesOnce) {
    int entered = 0, left = 0;
    GameObject* target = Target({0, 0, 10});
    m_layer->AddTarget(target, m_arrow, false, OnScreenIndicators::Callback::Lambda([&] { ++entered; }),
                       OnScreenIndicators::Callback::Lambda([&] { ++left; }));
    Frame();
    target->transform()->SetPosition({100, 0, 10});
    Frame();
    const float speed = Ink::Vec::Magnitude(Vector2(1080, 1920)) * OnScreenIndicators::MOVE_SPEED;
    EXPECT_NEAR(Placed().x, 490.f, 0.5f) << "the first placement after leaving jumps";
    target->transform()->SetPosition({100, 100, 10});  // now the top-right corner
    Frame();
    // Measures the distance covered from (490, 0) in one frame, since the indicator is still on
    // its way to the corner.
    EXPECT_NEAR(Ink::Vec::Magnitude(Placed() - Vector2(490, 0)), speed, 0.01f);
    target->transform()->SetPosition({0, 0, 10});
    Frame();
    target->transform()->SetPosition({100, 0, 10});
    Frame();
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 1);
}

// The callback runs while the layer is going through its list. Twenty additions can move the
// list's storage, so a reference to an entry held across the call would dangle. The list ends at 1
// + 20 - 1 = 20 entries, which also shows that the callback ran once.
TEST_F(OnScreenIndicatorsTest, ACallbackMayAddAndRemoveTargetsDuringPlacement) {
    GameObject* first = Target({0, 0, 10});
    GameObject* more = Target({100, 0, 10});
    m_layer->AddTarget(first, false, 1, OnScreenIndicators::Callback::Lambda([&] {
        for (int i = 0; i < 20; ++i) m_layer->AddTarget(more, false, 1);  // grows the list under the loop
        m_layer->RemoveTarget(first);
    }));
    Frame();
    Frame();
    EXPECT_EQ(m_layer->Targets().size(), 20u);
    EXPECT_TRUE(Indicator(0)->activeSelf());
}

TEST_F(OnScreenIndicatorsTest, ScaleShrinksWithDistanceFromTheCentre) {
    m_layer->m_scaleWithDistance = true;
    m_layer->AddTarget(Target({0, 0, 10}), true, 1);
    // One screen width right of the centre: x = 1.5 screen widths in the viewport.
    const float halfWidthAt10 = 10.f * Ink::Mathf::Tan(30.f * Ink::Mathf::DEG2RAD) * 1080.f / 1920.f;
    // The half-width at depth 10 is 10 × 0.577 × 0.5625, about 3.25, so this target stands at x of
    // about 6.5.
    m_layer->AddTarget(Target({halfWidthAt10 * 2.f, 0, 10}), false, 1);
    Frame();
    EXPECT_NEAR(Scale(0), 2.f, 1e-4f);
    EXPECT_NEAR(Scale(1), 1.f, 1e-4f);
}

// The projection walks from the target along its forward direction in steps of one unit until a
// point is in view. From x = 60 towards -x, 4 is still outside the half-width of about 3.25 and 3
// is the first inside. The other target walks away and finds none.
TEST_F(OnScreenIndicatorsTest, ProjectionFollowsTheForwardLineAndRetriesWhenFacingAway) {
    m_layer->m_projectDirection = true;
    GameObject* towards = Target({60, 0, 10});
    towards->transform()->SetRotation(Ink::Quat::Euler({0, -90, 0}));  // faces -x, into the view
    GameObject* away = Target({60, 0, 10});
    away->transform()->SetRotation(Ink::Quat::Euler({0, 90, 0}));
    m_layer->AddTarget(towards, false, 1);
    m_layer->AddTarget(away, false, 1);
    Frame();
    const auto& entries = m_layer->Targets();
    EXPECT_TRUE(entries[0].projectionCalculated);
    EXPECT_FALSE(entries[1].projectionCalculated) << "no entry point within 1000 steps: projected again next frame";
    EXPECT_NEAR(entries[0].projectedPosition.x, 3.f, 1e-3f) << "the first step of the forward line inside the view";
    EXPECT_NEAR(Placed(0).y, 0.f, 0.5f);
}

// Ids count up and are not reused: a had 0 and gets 2 when added again. GetIndicatorIndex turns an
// id into the current list position, so b, with id 1, moves to 0 once a is removed, and the
// removed id gives -1.
TEST_F(OnScreenIndicatorsTest, UniqueIdsNeverRepeatAndListOperationsHold) {
    GameObject* a = Target({100, 0, 10});
    GameObject* b = Target({-100, 0, 10});
    EXPECT_EQ(m_layer->AddTarget(a, false, 1), 0);
    EXPECT_EQ(m_layer->AddTarget(b, false, 1), 1);
    m_layer->RemoveTarget(a);
    const int c = m_layer->AddTarget(a, false, 1);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(m_layer->GetIndicatorIndex(1), 0);
    EXPECT_EQ(m_layer->GetIndicatorIndex(c), 1);
    EXPECT_EQ(m_layer->GetIndicatorIndex(0), -1);
    {
        Ink::LogCapture quiet;
        // A negative third argument is refused with an error and adds no entry, so the list still
        // holds two.
        EXPECT_EQ(m_layer->AddTarget(a, false, -1), -1);
        EXPECT_EQ(quiet.Count(Ink::LogLevel::Error, "negative"), 1);
    }
    EXPECT_EQ(m_layer->Targets().size(), 2u);
    m_layer->Hide();
    Frame();
    for (const auto& e : m_layer->Targets()) EXPECT_FALSE(e.indicator->activeSelf());
    m_layer->Show();
    Frame();
    EXPECT_TRUE(Indicator(0)->activeSelf());
    m_layer->ClearAllTargets();
    EXPECT_TRUE(m_layer->Targets().empty());
}

// The entry of a destroyed target stays in the list with its indicator off. Instance reads as null
// directly after Destroy, before another frame has run.
TEST_F(OnScreenIndicatorsTest, DestroyedTargetsAndLayersReadAsGone) {
    GameObject* target = Target({100, 0, 10});
    m_layer->AddTarget(target, false, 1);
    Frame();
    ASSERT_TRUE(Indicator()->activeSelf());
    Ink::Destroy(target);
    Frame();
    EXPECT_FALSE(Indicator()->activeSelf()) << "a destroyed target is skipped";
    EXPECT_EQ(OnScreenIndicators::Instance(), m_layer);
    Ink::Destroy(m_layer->gameObject());
    EXPECT_EQ(OnScreenIndicators::Instance(), nullptr);
}

// The offset is in canvas units and is added after projection. Half of the half-width puts the
// target at 0.75 of the screen, 0.25 × 1080 = 270 right of the centre, and the offset makes it
// 280.
TEST_F(OnScreenIndicatorsTest, AFollowerSitsOverItsTargetPlusTheOffset) {
    GameObject* target = Target({0, 0, 10});
    GameObject* go = Ink::UiBuild::Element("Label", m_root->transform());
    go->SetActive(false);
    auto* follower = go->AddComponent<UIFollowWorldSpaceObject>();
    follower->SetTarget(target->transform());
    follower->SetCanvas(m_root);
    follower->m_offset = {10, 20};
    go->SetActive(true);
    Frame();
    const Vector2 at = go->GetComponent<Ink::RectTransform>()->anchoredPosition();
    EXPECT_NEAR(at.x, 10.f, 0.01f);
    EXPECT_NEAR(at.y, 20.f, 0.01f);
    // Half the view's half-width to the right: a quarter of the canvas width right of the centre.
    const float halfWidthAt10 = 10.f * Ink::Mathf::Tan(30.f * Ink::Mathf::DEG2RAD) * 1080.f / 1920.f;
    target->transform()->SetPosition({halfWidthAt10 * 0.5f, 0, 10});
    Frame();
    EXPECT_NEAR(go->GetComponent<Ink::RectTransform>()->anchoredPosition().x, 1080.f / 4.f + 10.f, 0.05f);
}

}  // namespace
