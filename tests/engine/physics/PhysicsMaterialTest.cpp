/*
 * Checks how the friction and bounciness of two touching colliders combine, first through
 * CombineMaterial alone and then by what moving bodies do. ReboundHeight and SlideDistance each
 * build a small world, run it in DT steps and return one length. The tests compare that length
 * with bounds worked out from the material values.
 */
#include "PhysicsTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Ink {
namespace {

using namespace PhysicsTest;

TEST(PhysicsMaterial, CombineModesAndTheirPrecedence) {
    using M = CombineMode;
    struct Case {
        float a;
        M modeA;
        float b;
        M modeB;
        float expected;
    };
    // With different modes one of them decides: Minimum beats Average (0.2), Multiply beats
    // Minimum (0.2 · 0.6 = 0.12) and Maximum beats Average (0.6).
    const Case cases[] = {
        {0.2f, M::Average, 0.6f, M::Average, 0.4f},  {0.2f, M::Minimum, 0.6f, M::Minimum, 0.2f},
        {0.2f, M::Multiply, 0.6f, M::Multiply, 0.12f}, {0.2f, M::Maximum, 0.6f, M::Maximum, 0.6f},
        {0.2f, M::Average, 0.6f, M::Minimum, 0.2f},  {0.2f, M::Minimum, 0.6f, M::Multiply, 0.12f},
        {0.2f, M::Maximum, 0.6f, M::Average, 0.6f},  {0.25f, M::Average, 0.25f, M::Average, 0.25f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(CombineMaterial(c.a, c.modeA, c.b, c.modeB), c.expected);
        EXPECT_FLOAT_EQ(CombineMaterial(c.b, c.modeB, c.a, c.modeA), c.expected) << "order does not matter";
    }
}

// Height of a ball dropped from 3 m onto the ground, 0.6 s after it lands.
float ReboundHeight(float ballBounce, float groundBounce, CombineMode groundMode) {
    PhysicsWorld w;
    ColliderDesc ground;
    ground.shape = ShapeDesc::Box({40.f, 1.f, 40.f});
    ground.pose.position = {0.f, -0.5f, 0.f};
    ground.material.bounciness = groundBounce;
    ground.material.bounceCombine = groundMode;
    w.CreateCollider(ground);
    BodyDesc b;
    b.pose.position = {0.f, 3.f, 0.f};
    BodyId ball = w.CreateBody(b);
    ColliderDesc c;
    c.shape = ShapeDesc::Sphere(0.5f);
    c.material.bounciness = ballBounce;
    w.CreateCollider(c, ball);
    // 60 steps are 1.2 s. The 2.5 m fall takes about 0.7 s, so the ball has landed and its
    // starting height does not count as a rebound.
    StepFor(w, 60);
    float highest = 0.f;
    for (int i = 0; i < 60; ++i) {
        w.Step(DT);
        highest = std::max(highest, w.GetPose(ball).position.y);
    }
    return highest;
}

TEST(PhysicsMaterial, BouncinessCombinesPerContact) {
    // At rest the ball's centre is one radius up, at 0.5 m, so a highest point below 0.6 m means
    // no bounce.
    EXPECT_LT(ReboundHeight(0.f, 0.f, CombineMode::Average), 0.6f) << "no bounce by default";
    EXPECT_GT(ReboundHeight(0.9f, 0.f, CombineMode::Maximum), 1.5f) << "the ground's maximum takes the ball's";
    EXPECT_LT(ReboundHeight(0.9f, 0.f, CombineMode::Minimum), 0.6f) << "the ground's minimum takes its own";
}

// How far a box pushed at 5 m/s slides along the ground.
float SlideDistance(float friction) {
    PhysicsWorld w;
    ColliderDesc ground;
    ground.shape = ShapeDesc::Box({200.f, 1.f, 40.f});
    ground.pose.position = {0.f, -0.5f, 0.f};
    ground.material.friction = friction;
    w.CreateCollider(ground);
    BodyDesc b;
    b.pose.position = {0.f, 0.5f, 0.f};
    // Keeps the box from tipping, so that it slides on its face and friction sets the distance.
    b.constraints = BodyConstraints::FreezeRotation;
    BodyId box = w.CreateBody(b);
    ColliderDesc c;
    c.shape = ShapeDesc::Box({1.f, 1.f, 1.f});
    c.material.friction = friction;
    w.CreateCollider(c, box);
    // Lets the contact with the ground form before the push.
    StepFor(w, 5);
    w.SetVelocity(box, {5.f, 0.f, 0.f});
    // 300 steps are 6 s; at friction 0.1 the box needs about 5.1 s to stop.
    StepFor(w, 300);
    return w.GetPose(box).position.x;
}

TEST(PhysicsMaterial, FrictionSetsHowFarABoxSlides) {
    // v² / (2 µ g): 0.1 → about 12.7 m, 0.8 → about 1.6 m.
    EXPECT_NEAR(SlideDistance(0.1f), 12.7f, 1.5f);
    EXPECT_NEAR(SlideDistance(0.8f), 1.6f, 0.4f);
}

}  // namespace
}  // namespace Ink
