// What the world hands to Bullet: one object per body, poses only when asked, awake bodies kept awake.
#include "PhysicsTestWorld.h"

#include <gtest/gtest.h>

namespace Ink {
namespace {

using namespace PhysicsTest;

// Builds on the ColliderDesc defaults, so rotation, layer and user id stay unset. The offset is
// relative to the body, which must already exist because its id is passed along.
ColliderId Attach(PhysicsWorld& w, BodyId body, const ShapeDesc& shape, bool trigger, const Vector3& offset = {}) {
    ColliderDesc c;
    c.shape = shape;
    c.isTrigger = trigger;
    c.pose.position = offset;
    return w.CreateCollider(c, body);
}

// Solids on one body share an object and so do its triggers. A body with both kinds therefore
// costs two objects, and a body without colliders costs none.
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
        // In the offset row the box centre sits at 5 + 0.85 = 5.85, yet the body must still report
        // 5.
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
    // The pair starts apart, with the body 5 m along x, so the enter event checked below can come
    // only from the move.
    w.Step(DT);
    // Body y of -1 plus the collider's offset of +1 puts the trigger exactly on the zone's centre.
    // The two pose checks run before the next step, so the collider has to follow its body at
    // once.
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
    // The two objects are the static zone and the body's own one. A third would mean the switch to
    // solid left the trigger object behind.
    EXPECT_EQ(w.ObjectCount(), 2);
}

TEST(PhysicsCost, OnlyPoseWritesReachBullet) {
    PhysicsWorld w;
    Ground(w);
    BodyId still = Body(w, BodyType::Kinematic, {0.f, 2.f, 0.f}, ShapeDesc::Box({1.f, 1.f, 1.f}));
    StepFor(w, 10);
    EXPECT_EQ(w.PoseWrites(), 0u) << "stepping writes no poses";
    w.MoveKinematic(still, {{1.f, 2.f, 0.f}, {1.f, 0.f, 0.f, 0.f}});
    // Read without a step in between: the move itself is the one write.
    EXPECT_EQ(w.PoseWrites(), 1u);
}

TEST(PhysicsCost, NeverSleepBodyStaysAwake) {
    PhysicsWorld w;
    Ground(w);
    // A 1 m box centred at 0.5 starts with its underside at y = 0, so it has nothing to fall and
    // can settle early.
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
    // Clearing the flag does not put the body to sleep by itself; it needs quiet steps again, as
    // the normal box did.
    StepFor(w, 250);
    EXPECT_TRUE(w.IsSleeping(awake));
    w.SetNeverSleep(normal, true);
    // No step runs in between, so setting the flag has to wake a sleeping body immediately.
    EXPECT_FALSE(w.IsSleeping(normal));
}

TEST(PhysicsCost, OffsetSolidOnDynamicBodyTurnsAboutItsCentreAndPosesReadBackExactly) {
    PhysicsWorld w;
    BodyDesc b;
    b.useGravity = false;
    b.pose = {{1.f, 5.f, -2.f}, Quat::Normalize(Quaternion(0.9f, 0.1f, 0.3f, 0.2f))};
    BodyId body = w.CreateBody(b);
    ColliderDesc c;
    c.shape = ShapeDesc::Box({0.5f, 1.7f, 0.5f});
    c.pose = {{0.f, 0.85f, 0.3f}, Quat::Normalize(Quaternion(0.8f, 0.f, 0.6f, 0.1f))};
    ColliderId part = w.CreateCollider(c, body);
    EXPECT_EQ(w.ObjectCount(), 1);
    // Compares exactly instead of within a tolerance. An origin recomputed from the centre of mass
    // on each read would pick up rounding and fail here.
    auto same = [](const Pose& a, const Pose& e) {
        EXPECT_EQ(a.position, e.position);
        EXPECT_EQ(a.rotation, e.rotation);
    };
    same(w.GetPose(body), b.pose);  // attaching the offset part leaves the origin bit for bit

    // Spinning: the part's centre is the centre of mass, so it stays put while the origin swings.
    Vector3 centre = w.GetColliderWorldPose(part).position;
    w.SetAngularVelocity(body, {0.f, 0.f, 3.f});
    StepFor(w, 10);
    EXPECT_NEAR(glm::length(w.GetColliderWorldPose(part).position - centre), 0.f, 1e-5f);
    // The origin lies about 0.90 m from the part's centre (0.85 and 0.3 combined), so the spin
    // must carry it visibly along.
    EXPECT_GT(glm::length(w.GetPose(body).position - b.pose.position), 0.1f);

    // At a height of 1e4 neighbouring floats are about 0.001 apart, so adding the centre offset
    // and taking it off again would lose digits.
    const Pose poses[] = {
        {{0.1f, 0.2f, 0.3f}, Quat::Normalize(Quaternion(0.3f, -0.5f, 0.7f, 0.1f))},
        {{-7.f, 1e4f, 3.5f}, Quaternion(1.f, 0.f, 0.f, 0.f)},
    };
    for (const Pose& p : poses) {
        w.SetPose(body, p);
        same(w.GetPose(body), p);
        w.SetColliderPose(part, {{0.f, 0.5f, 0.f}, Quaternion(1.f, 0.f, 0.f, 0.f)});
        same(w.GetPose(body), p);  // a new offset moves the centre of mass, not the origin
        // Puts the first offset back, so the next pose is again tested with a turned, off-centre
        // part.
        w.SetColliderPose(part, c.pose);
        EXPECT_EQ(w.ObjectCount(), 1);
    }
}

}  // namespace
}  // namespace Ink
