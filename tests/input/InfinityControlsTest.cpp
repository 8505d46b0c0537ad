/*
 * Drives a ball's InfinityControls with a scripted pointer and checks the direction, push and turn
 * that result. The fixture uses a 1000 by 2000 null device and ticks of 0.02 seconds. Input
 * arrives in one frame and the physics step acts on it in a later one, so tests step between
 * pointer events and allow for that delay.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/world/RenderSystem.h"
#include "engine/world/InputSystem.h"
#include "engine/world/Rigidbody.h"
#include "input/InfinityControls.h"

using namespace Ink;

namespace {

class InfinityControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        RenderSystem::Get().SetDevice(std::make_unique<NullRenderDevice>(1000, 2000));
        InputSystem::Get();
        GameObject* go = GameObject::Create("Ball");
        // Assembled while inactive, so the body exists and its gravity is off before the controls
        // wake.
        go->SetActive(false);
        m_body = go->AddComponent<Rigidbody>();
        // Without gravity the controls are the only source of motion, so a velocity of exactly
        // zero can be expected when there is no drag.
        m_body->m_useGravity = false;
        m_controls = go->AddComponent<InfinityControls>();
        go->SetActive(true);
    }
    void TearDown() override {
        Engine::Reset();
        RenderSystem::Get().SetDevice(nullptr);
    }
    static void Step(int n = 1) {
        for (int i = 0; i < n; ++i) Engine::Tick(0.02f);
    }

    Rigidbody* m_body = nullptr;
    InfinityControls* m_controls = nullptr;
};

TEST_F(InfinityControlsTest, DragDirectionPushesTheBodyOnTheGround) {
    struct Case { const char* name; Vector2 to; InfinityControls::Direction sign; Vector3 direction; };
    // From (500, 1000), a move to (500, 1500) is purely upward and maps to +z; a move to (900,
    // 1000) maps to +x. Inverting leaves the reported direction alone and changes only the push.
    const Case cases[] = {
        {"up is forward", {500, 1500}, InfinityControls::Direction::NON_INVERT, {0, 0, 1}},
        {"right is +x", {900, 1000}, InfinityControls::Direction::NON_INVERT, {1, 0, 0}},
        {"inverted", {500, 1500}, InfinityControls::Direction::INVERT, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one body, so speed left from the case before would spoil the sign check.
        m_body->SetVelocity(Vector3(0.f));
        m_controls->SetDirection(c.sign);
        ScriptedInput::PointerDown({500, 1000});
        Step();
        ScriptedInput::PointerMove(c.to);
        Step(5);
        const Vector3 d = m_controls->GetMoveDirecrtion();
        EXPECT_NEAR(d.x, c.direction.x, 1e-5f);
        EXPECT_NEAR(d.z, c.direction.z, 1e-5f);
        const Vector3 v = m_body->velocity();
        // The enum's value serves as the sign: the product is positive only when the push follows
        // the drag, or opposes it for INVERT.
        const float sign = static_cast<float>(c.sign);
        EXPECT_GT(Vec::Dot(v, c.direction) * sign, 0.f) << "pushed along the drag, or against it inverted";
        ScriptedInput::PointerUp(c.to);
        Step();
        EXPECT_EQ(m_controls->GetMoveDirecrtion(), Vector3(0.f)) << "released";
    }
}

TEST_F(InfinityControlsTest, AHeldPointerThatHasNotMovedGivesNoDirection) {
    // Turning is switched on so that the zero direction also reaches the rotation code, where
    // normalising it would give NaN.
    m_controls->SetLookAt(true, 0.5f);
    ScriptedInput::PointerDown({500, 1000});
    Step(3);
    const Vector3 d = m_controls->GetMoveDirecrtion();
    EXPECT_FALSE(std::isnan(d.x) || std::isnan(d.z));
    EXPECT_EQ(d, Vector3(0.f));
    EXPECT_EQ(m_body->velocity(), Vector3(0.f));
    const Quaternion q = m_body->transform()->rotation();
    EXPECT_FALSE(std::isnan(q.w)) << "no turn towards a zero direction";
}

TEST_F(InfinityControlsTest, LookAtTurnsTowardsTheDragStepByStep) {
    m_controls->SetLookAt(true, 0.5f);
    ScriptedInput::PointerDown({500, 1000});
    Step();
    ScriptedInput::PointerMove({900, 1000});
    Step(2);  // the step of the second frame sees the direction set by the first
    const float once = Vec::Angle(m_body->transform()->TransformDirection(Vec::Forward()), Vec::Right());
    // Forward and right are 90 degrees apart; one step at factor 0.5 leaves 45. Each further step
    // halves the rest, so twenty more leave far less than 0.5.
    EXPECT_NEAR(once, 45.f, 0.5f) << "half way per step";
    Step(20);
    const float later = Vec::Angle(m_body->transform()->TransformDirection(Vec::Forward()), Vec::Right());
    EXPECT_LT(later, 0.5f);
}

}  // namespace
