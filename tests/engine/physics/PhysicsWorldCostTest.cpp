// What the world hands to Bullet: one object per body, poses only when asked, awake bodies kept awake.
#include "PhysicsTestWorld.h"

#include <gtest/gtest.h>

namespace Ink {
namespace {

using namespace PhysicsTest;

ColliderId Attach(PhysicsWorld& w, BodyId body, const ShapeDesc& shape, bool trigger, const Vector3& offset = {}) {
    ColliderDesc c;
    c.shape = shape;
    c.isTrigger = trigger;
    c.pose.position = offset;
    return w.CreateCollider(c, body);
}

TEST(PhysicsCost, EachBodyIsOneBulletObjectAndOnlyTriggersBesideSolidsAddOne) {
    struct Case {
        const char* name;
        BodyType type;
        int solids, triggers;
        Vector3 offset;
        int objects;
    };
    const Case cases[] = {
        {"kinematic, one trigger", BodyType::Kinematic, 0, 1, {}, 1},
        {"dynamic, one trigger", BodyType::Dynamic, 0, 1, {}, 1},
        {"kinematic, two triggers", BodyType::Kinematic, 0, 2, {}, 1},
        {"dynamic, one offset solid", BodyType::Dynamic, 1, 0, {0.f, 0.85f, 0.f}, 1},
        {"dynamic, two solids", BodyType::Dynamic, 2, 0, {}, 1},
        {"kinematic, solid and trigger", BodyType::Kinematic, 1, 1, {}, 2},
        {"kinematic, nothing", BodyType::Kinematic, 0, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        BodyDesc b;
        b.type = c.type;
        b.useGravity = false;
        b.pose.position = {0.f, 5.f, 0.f};
        BodyId body = w.CreateBody(b);
        for (int i = 0; i < c.solids; ++i) Attach(w, body, ShapeDesc::Box({1.f, 1.f, 1.f}), false, c.offset);
        for (int i = 0; i < c.triggers; ++i) Attach(w, body, ShapeDesc::Sphere(0.5f), true, c.offset);
        EXPECT_EQ(w.ObjectCount(), c.objects);
        EXPECT_NEAR(w.GetPose(body).position.y, 5.f, 1e-6f) << "the body origin stays put";
    }
}

TEST(PhysicsCost, TriggerOnlyBodyTriggersAndRidesItsBodyInTheSamePass) {
    PhysicsWorld w;
    ColliderId zone = StaticBox(w, {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, 7, true);
    BodyDesc b;
    b.type = BodyType::Kinematic;
    b.pose.position = {5.f, 0.f, 0.f};
    BodyId body = w.CreateBody(b);
    ColliderId reach = Attach(w, body, ShapeDesc::Box({1.f, 1.f, 1.f}), true, {0.f, 1.f, 0.f});
    w.Step(DT);
    w.MoveKinematic(body, {{0.f, -1.f, 0.f}, {1.f, 0.f, 0.f, 0.f}});
    EXPECT_NEAR(w.GetColliderWorldPose(reach).position.x, 0.f, 1e-6f);
    EXPECT_NEAR(w.GetColliderWorldPose(reach).position.y, 0.f, 1e-6f);
    w.Step(DT);
    ASSERT_EQ(w.TriggerEnters().size(), 1u);
    const ContactEvent& e = w.TriggerEnters()[0];
    EXPECT_EQ(e.colliderA, zone);
    EXPECT_EQ(e.colliderB, reach);
    EXPECT_EQ(e.bodyB, body);
    w.SetColliderTrigger(reach, false);  // now a solid: the same single object, no longer a trigger
    EXPECT_EQ(w.ObjectCount(), 2);
}

TEST(PhysicsCost, OnlyPoseWritesReachBullet) {
    PhysicsWorld w;
    Ground(w);
    BodyId still = Body(w, BodyType::Kinematic, {0.f, 2.f, 0.f}, ShapeDesc::Box({1.f, 1.f, 1.f}));
    StepFor(w, 10);
    EXPECT_EQ(w.PoseWrites(), 0u) << "stepping writes no poses";
    w.MoveKinematic(still, {{1.f, 2.f, 0.f}, {1.f, 0.f, 0.f, 0.f}});
    EXPECT_EQ(w.PoseWrites(), 1u);
}

TEST(PhysicsCost, NeverSleepBodyStaysAwake) {
    PhysicsWorld w;
    Ground(w);
    BodyId normal = Body(w, BodyType::Dynamic, {-2.f, 0.5f, 0.f}, ShapeDesc::Box({1.f, 1.f, 1.f}));
    BodyDesc b;
    b.pose.position = {2.f, 0.5f, 0.f};
    b.neverSleep = true;
    BodyId awake = w.CreateBody(b);
    Attach(w, awake, ShapeDesc::Box({1.f, 1.f, 1.f}), false);
    StepFor(w, 250);
    EXPECT_TRUE(w.IsSleeping(normal));
    EXPECT_FALSE(w.IsSleeping(awake));
    w.Sleep(awake);
    EXPECT_FALSE(w.IsSleeping(awake)) << "Sleep leaves a never-sleep body awake";
    w.SetNeverSleep(awake, false);
    StepFor(w, 250);
    EXPECT_TRUE(w.IsSleeping(awake));
    w.SetNeverSleep(normal, true);
    EXPECT_FALSE(w.IsSleeping(normal));
}

}  // namespace
}  // namespace Ink
