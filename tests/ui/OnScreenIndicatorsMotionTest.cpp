#include <string>

#include "IndicatorsFixture.h"
#include "ui/OnScreenIndicators.h"

using Ink::GameObject;
using Ink::Vector2;
using Ink::Vector3;

namespace {

/// At a depth of 10 the view's half-width is 10 tan 30° × 1080/1920.
class OnScreenIndicatorsMotionTest : public InkTest::IndicatorsFixture {
protected:
    static float Speed() { return Ink::Vec::Magnitude(Vector2(1080, 1920)) * OnScreenIndicators::MOVE_SPEED; }
};

// The arrow's up direction points from the centre of the area to where it sits on the edge.
TEST_F(OnScreenIndicatorsMotionTest, RotationPointsTheIndicatorOutwards) {
    m_layer->m_rotate = true;
    struct Case { const char* what; Vector3 at; };
    for (const Case& c : {Case{"right", {100, 0, 10}}, Case{"left", {-100, 0, 10}}, Case{"up", {0, 100, 10}},
                          Case{"down", {0, -100, 10}}, Case{"up right", {100, 100, 10}}}) {
        SCOPED_TRACE(c.what);
        m_layer->ClearAllTargets();
        m_layer->AddTarget(Target(c.at), false, 1);
        Frame();
        const Vector2 out = Ink::Vec::Normalized(Placed());
        const Vector3 up = Indicator()->transform()->localRotation() * Vector3(0, 1, 0);
        EXPECT_NEAR(up.x, out.x, 1e-4f);
        EXPECT_NEAR(up.y, out.y, 1e-4f);
        EXPECT_NEAR(up.z, 0.f, 1e-4f);
    }
    m_layer->m_rotate = false;  // without the flag the template's rotation stays
    m_layer->ClearAllTargets();
    m_layer->AddTarget(Target({100, 0, 10}), false, 1);
    Frame();
    const Ink::Quaternion q = Indicator()->transform()->localRotation();
    EXPECT_NEAR(q.w, 1.f, 1e-6f);
}

// While on screen the scale is set at once; once the target leaves, the scale glides towards its
// new value by SCALE_SPEED per frame, however long the frame.
TEST_F(OnScreenIndicatorsMotionTest, ScaleJumpsOnScreenAndGlidesOffScreen) {
    m_layer->m_scaleWithDistance = true;
    GameObject* target = Target({0, 0, 10});
    m_layer->AddTarget(target, true, 1);
    Frame();
    EXPECT_NEAR(Scale(), 2.f, 1e-4f) << "at the centre: the largest scale at once";
    target->transform()->SetPosition({1000, 0, 10});  // far off screen: aims at the smallest
    const float frames[] = {1.f / 60.f, 0.25f, 1.f / 60.f};
    float expected = 2.f;
    for (float dt : frames) {
        Frame(dt);
        expected -= OnScreenIndicators::SCALE_SPEED;
        EXPECT_NEAR(Scale(), expected, 1e-4f) << "frame of " << dt << " s";
    }
    target->transform()->SetPosition({0, 0, 10});
    Frame();
    EXPECT_NEAR(Scale(), 2.f, 1e-4f) << "back on screen: at once again";
}

// The glide along the edge moves the scaled speed per frame, or per second when frame-rate
// independent.
TEST_F(OnScreenIndicatorsMotionTest, TheGlideStepFollowsTheFrameRateFlag) {
    struct Case { bool independent; float dt; float step; };
    for (const Case& c : {Case{false, 1.f / 60.f, Speed()}, Case{false, 0.2f, Speed()},
                          Case{true, 1.f / 60.f, Speed() / 60.f}, Case{true, 0.2f, Speed() * 0.2f}}) {
        SCOPED_TRACE(testing::Message() << c.independent << " " << c.dt);
        m_layer->ClearAllTargets();
        m_layer->m_framerateIndependent = c.independent;
        GameObject* target = Target({0, 0, 10});
        m_layer->AddTarget(target, true, 1);
        Frame();
        ASSERT_NEAR(Ink::Vec::Magnitude(Placed()), 0.f, 0.5f);
        target->transform()->SetPosition({100, 0, 10});
        Frame(c.dt);
        EXPECT_NEAR(Placed().x, c.step, 1e-3f);
        EXPECT_NEAR(Placed().y, 0.f, 1e-3f);
        Ink::Destroy(target);
    }
}

// With m_clearOnScreenExit an indicator shows until its target has been seen, while it is seen,
// and never again once the seen target has left.
TEST_F(OnScreenIndicatorsMotionTest, ClearOnScreenExitHidesTheIndicatorOfASeenTargetThatLeft) {
    m_layer->m_clearOnScreenExit = true;
    GameObject* target = Target({100, 0, 10});
    m_layer->AddTarget(target, false, 1);
    struct Step { const char* what; Vector3 at; bool shown; };
    for (const Step& s : {Step{"not yet seen", {100, 0, 10}, true}, Step{"seen", {0, 0, 10}, true},
                          Step{"left", {100, 0, 10}, false}, Step{"still away", {-100, 0, 10}, false}}) {
        SCOPED_TRACE(s.what);
        target->transform()->SetPosition(s.at);
        Frame();
        Frame();
        EXPECT_EQ(Indicator()->activeSelf(), s.shown);
    }
}

// ToggleIndicator switches one entry off and on again; an index outside the list changes nothing.
TEST_F(OnScreenIndicatorsMotionTest, ToggleSwitchesOneEntry) {
    m_layer->AddTarget(Target({100, 0, 10}), false, 1);
    m_layer->AddTarget(Target({-100, 0, 10}), false, 1);
    Frame();
    ASSERT_TRUE(Indicator(0)->activeSelf());
    m_layer->ToggleIndicator(1, false);
    for (int index : {-1, 2, 1000}) m_layer->ToggleIndicator(index, false);
    Frame();
    EXPECT_TRUE(Indicator(0)->activeSelf());
    EXPECT_FALSE(Indicator(1)->activeSelf());
    EXPECT_NEAR(Placed(1).x, -490.f, 0.5f) << "a switched-off entry is still placed";
    m_layer->ToggleIndicator(1, true);
    Frame();
    EXPECT_TRUE(Indicator(1)->activeSelf());
}

}  // namespace
