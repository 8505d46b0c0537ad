/*
 * Exercises the bodies of a PhysicsWorld: forces, drag, constraints, kinematic motion, resting
 * contact, sleep, destruction, refused descriptions and repeatability. The tests build a fresh
 * world, make their calls, advance it in steps of DT where motion matters, and compare poses,
 * velocities or hashes with the expected outcome. Bodies and colliders have separate ids, so a
 * collider can outlive the body it was made for.
 */
#include "PhysicsTestWorld.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

namespace Ink {
namespace {

using namespace PhysicsTest;

// Without gravity and angular drag, what a test reads after a step comes from the call it makes.
// The collider gives the body the size from which its inertia follows.
BodyId FloatingBox(PhysicsWorld& w, float mass = 2.f) {
    BodyDesc b;
    b.mass = mass;
    b.useGravity = false;
    b.angularDrag = 0.f;
    BodyId id = w.CreateBody(b);
    ColliderDesc c;
    c.shape = ShapeDesc::Box({1.f, 1.f, 1.f});
    w.CreateCollider(c, id);
    return id;
}

TEST(PhysicsBodies, ForceModesChangeVelocityByTheirUnits) {
    struct Case {
        ForceMode mode;
        float expected;  // Δv in m/s after one 0.02 s step for 10 units on a 2 kg body
    };
    // Force is divided by mass and multiplied by time, 10 / 2 · 0.02 = 0.1; Acceleration skips the
    // mass (0.2), Impulse skips the time (5), and VelocityChange skips both (10).
    const Case cases[] = {
        {ForceMode::Force, 10.f / 2.f * DT},
        {ForceMode::Acceleration, 10.f * DT},
        {ForceMode::Impulse, 10.f / 2.f},
        {ForceMode::VelocityChange, 10.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        PhysicsWorld w;
        BodyId linear = FloatingBox(w);
        w.AddForce(linear, {10.f, 0.f, 0.f}, c.mode);
        BodyId angular = FloatingBox(w);
        // Both boxes are created at the same place; this one moves 5 m away before the step, or
        // they would overlap and push each other.
        w.SetPose(angular, {{5.f, 0.f, 0.f}, Quat::Identity()});
        w.AddTorque(angular, {0.f, 10.f, 0.f}, c.mode);
        w.Step(DT);
        EXPECT_NEAR(w.GetVelocity(linear).x, c.expected, 1e-4f);
        EXPECT_NEAR(w.GetVelocity(linear).y, 0.f, 1e-6f) << "no gravity";
        // A 1 m box of 2 kg has I = m·(1² + 1²)/12 = 1/3 kg·m² about y.
        float inertia = 2.f / 6.f;
        // The same rules with inertia in place of mass: 0.6, 30, 0.2 and 10 rad/s for Force,
        // Impulse, Acceleration and VelocityChange.
        float expectedSpin = c.mode == ForceMode::Force ? 10.f / inertia * DT
                             : c.mode == ForceMode::Impulse ? 10.f / inertia
                             : c.mode == ForceMode::Acceleration ? 10.f * DT : 10.f;
        EXPECT_NEAR(w.GetAngularVelocity(angular).y, expectedSpin, 1e-3f * std::max(1.f, expectedSpin));
    }
}

TEST(PhysicsBodies, DragScalesVelocityPerStep) {
    PhysicsWorld w;
    BodyId id = FloatingBox(w);
    w.SetLinearDrag(id, 5.f);
    w.SetVelocity(id, {10.f, 0.f, 0.f});
    w.Step(DT);
    // The factor per step is 1 - 5 · 0.02 = 0.9, so 10 becomes 9 and then 8.1.
    EXPECT_NEAR(w.GetVelocity(id).x, 10.f * (1.f - 5.f * DT), 1e-3f);
    w.Step(DT);
    EXPECT_NEAR(w.GetVelocity(id).x, 10.f * 0.9f * 0.9f, 1e-3f);
}

TEST(PhysicsBodies, ConstraintsHoldAgainstHitsAndVelocityWrites) {
    PhysicsWorld w;
    Ground(w);
    BodyDesc crew;
    crew.pose.position = {0.f, 2.f, 0.f};
    crew.constraints = BodyConstraints::FreezePositionX | BodyConstraints::FreezePositionZ | BodyConstraints::FreezeRotation;
    BodyId held = w.CreateBody(crew);
    ColliderDesc box;
    box.shape = ShapeDesc::Box({1.f, 1.f, 1.f});
    w.CreateCollider(box, held);
    // A heavy ball hits it from the side, off-centre, while it falls.
    BodyDesc ball;
    ball.mass = 20.f;
    ball.useGravity = false;
    // Off to the side in z as well as in height, so the hit would turn the box and shove it along
    // z if its constraints gave way.
    ball.pose.position = {-3.f, 2.3f, 0.3f};
    BodyId hammer = w.CreateBody(ball);
    w.CreateCollider({ShapeDesc::Sphere(0.5f), {}, 0, false, true, 0}, hammer);
    w.SetVelocity(hammer, {15.f, 0.f, 0.f});
    w.SetVelocity(held, {3.f, 0.f, 3.f});
    EXPECT_EQ(w.GetVelocity(held), Vector3(0.f)) << "frozen axes read zero at once";
    StepFor(w, 100);
    Pose p = w.GetPose(held);
    // Compared exactly: a frozen axis must not drift at all, not even by a small contact
    // correction.
    EXPECT_EQ(p.position.x, 0.f);
    EXPECT_EQ(p.position.z, 0.f);
    EXPECT_NEAR(p.position.y, 0.5f, 0.03f) << "y stays free: it fell onto the ground";
    EXPECT_NEAR(Quat::Angle(p.rotation, Quat::Identity()), 0.f, 1e-3f);
    EXPECT_LT(w.GetVelocity(hammer).x, 10.f) << "the ball did hit it";
}

TEST(PhysicsBodies, KinematicMoveImpliesVelocityTeleportDoesNot) {
    PhysicsWorld w;
    Ground(w);
    // The top face is at 0.6. The rider starts with its underside at 0.85 and uses the 20 steps
    // below to settle.
    BodyId platform = Body(w, BodyType::Kinematic, {0.f, 0.5f, 0.f}, ShapeDesc::Box({4.f, 0.2f, 4.f}));
    BodyId rider = Body(w, BodyType::Dynamic, {0.f, 1.1f, 0.f}, ShapeDesc::Box({0.5f, 0.5f, 0.5f}));
    StepFor(w, 20);
    for (int i = 1; i <= 25; ++i) {
        // 0.02 m in a 0.02 s step implies 1 m/s, and 25 steps lift the platform by 0.5 m.
        w.MoveKinematic(platform, {{0.f, 0.5f + 0.02f * float(i), 0.f}, Quat::Identity()});
        w.Step(DT);
    }
    EXPECT_NEAR(w.GetVelocity(platform).y, 1.f, 1e-3f);
    EXPECT_NEAR(w.GetPose(rider).position.y, 0.5f + 0.5f + 0.1f + 0.25f, 0.05f) << "carried up by 0.5 m";
    // The jump from 1 m to 3 m would read as a large velocity if it were taken as a move.
    w.SetPose(platform, {{0.f, 3.f, 0.f}, Quat::Identity()});
    w.Step(DT);
    EXPECT_EQ(w.GetVelocity(platform), Vector3(0.f));
}

// Sphere against box has its own contact test; the pair's order in Bullet follows creation order.
TEST(PhysicsBodies, SpheresRestOnAndStopAtBoxesWhicheverCameFirst) {
    struct Case {
        const char* name;
        bool sphereFirst;
        Vector3 start, velocity;
        float reachX;  // the furthest the centre gets along x
    };
    const Case cases[] = {
        {"dropped on the ground", false, {0.f, 2.f, 0.f}, {}, 0.f},
        {"dropped on the ground, sphere made first", true, {0.f, 2.f, 0.f}, {}, 0.f},
        {"centre inside the ground: pushed out the near face", false, {0.f, -0.1f, 0.f}, {}, 0.f},
        {"rolled into a wall", false, {-2.f, 0.5f, 0.f}, {4.f, 0.f, 0.f}, 0.5f},
        {"rolled into a wall, sphere made first", true, {-2.f, 0.5f, 0.f}, {4.f, 0.f, 0.f}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        BodyId sphere;
        // Called either before or after the static boxes are made, which swaps the creation order
        // of the pair.
        auto makeSphere = [&] { sphere = Body(w, BodyType::Dynamic, c.start, ShapeDesc::Sphere(0.5f)); };
        if (c.sphereFirst) makeSphere();
        Ground(w);
        StaticBox(w, {2.f, 1.f, 0.f}, {2.f, 2.f, 4.f});  // a wall from x = 1
        if (!c.sphereFirst) makeSphere();
        w.SetVelocity(sphere, c.velocity);
        // Starts at the initial x, so a ball that only drops keeps 0. In the wall cases the centre
        // stops at the face x = 1 less the radius, which is 0.5.
        float reach = c.start.x;
        for (int i = 0; i < 150; ++i) {
            w.Step(DT);
            reach = std::max(reach, w.GetPose(sphere).position.x);
        }
        EXPECT_NEAR(reach, c.reachX, 0.05f) << "a step's travel into the wall at most";
        EXPECT_NEAR(w.GetPose(sphere).position.y, 0.5f, 0.02f) << "resting on the ground";
        EXPECT_LT(std::fabs(w.GetVelocity(sphere).y), 0.05f);
    }
}

TEST(PhysicsBodies, SleepHoldsUntilWokenAndTypesSwitch) {
    PhysicsWorld w;
    BodyId id = Body(w, BodyType::Dynamic, {0.f, 5.f, 0.f}, ShapeDesc::Sphere(0.5f));
    w.Step(DT);
    // The ball is already falling when it is put to sleep, so the zero velocity below shows that
    // sleeping clears it.
    w.Sleep(id);
    EXPECT_TRUE(w.IsSleeping(id));
    StepFor(w, 10);
    EXPECT_EQ(w.GetVelocity(id), Vector3(0.f));
    EXPECT_TRUE(w.IsSleeping(id));
    w.WakeUp(id);
    StepFor(w, 10);
    EXPECT_LT(w.GetVelocity(id).y, -1.f);

    w.SetBodyType(id, BodyType::Kinematic);
    EXPECT_EQ(w.GetVelocity(id), Vector3(0.f));
    float y = w.GetPose(id).position.y;
    StepFor(w, 10);
    EXPECT_EQ(w.GetPose(id).position.y, y) << "kinematic bodies ignore gravity";
    w.SetBodyType(id, BodyType::Dynamic);
    StepFor(w, 10);
    EXPECT_LT(w.GetPose(id).position.y, y - 0.1f) << "dropped again";
}

TEST(PhysicsBodies, DestroyedBodyLeavesItsCollidersStatic) {
    PhysicsWorld w;
    ColliderId c;
    BodyId id = Body(w, BodyType::Dynamic, {3.f, 4.f, 0.f}, ShapeDesc::Box({1.f, 1.f, 1.f}), 1, 2, false, &c);
    w.DestroyBody(id);
    EXPECT_FALSE(w.IsValid(id));
    ASSERT_TRUE(w.IsValid(c));
    EXPECT_TRUE(w.ColliderBody(c).IsNone());
    // A dynamic body would have dropped in these steps; the ray still finds the top face at 4 +
    // 0.5.
    StepFor(w, 10);
    RaycastHit hit;
    ASSERT_TRUE(w.Raycast({3.f, 10.f, 0.f}, Vec::Down(), INFINITY, hit));
    EXPECT_EQ(hit.collider, c);
    EXPECT_NEAR(hit.point.y, 4.5f, 1e-3f) << "it stayed where the body left it";
}

TEST(PhysicsBodies, InvalidDescriptionsAreRefusedWithALogLine) {
    PhysicsWorld w;
    LogCapture log;
    BodyDesc massless;
    massless.mass = 0.f;
    EXPECT_TRUE(w.CreateBody(massless).IsNone());
    ColliderDesc flat;
    flat.shape = ShapeDesc::Box({1.f, 0.f, 1.f});
    EXPECT_TRUE(w.CreateCollider(flat).IsNone());
    ColliderDesc noPoints;
    noPoints.shape = ShapeDesc::ConvexMesh({});
    EXPECT_TRUE(w.CreateCollider(noPoints).IsNone());
    ColliderDesc negativeFriction;
    negativeFriction.material.friction = -1.f;
    EXPECT_TRUE(w.CreateCollider(negativeFriction).IsNone());
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
}

// Two worlds fed the same calls must agree bit for bit at every step.
uint64_t BuildPile(PhysicsWorld& w) {
    Ground(w);
    for (int i = 0; i < 24; ++i) {
        // Three columns by two rows, filled layer by layer. For i = 4, x = 0 and z = 0.6; the body
        // is a box, 0.2 is added to its x, and it starts at y = 2.7.
        float x = float(i % 3) * 0.6f - 0.6f, z = float(i / 3 % 2) * 0.6f;
        ShapeDesc shape = i % 4 == 3 ? ShapeDesc::Sphere(0.3f) : ShapeDesc::Box({0.5f, 0.5f, 0.5f});
        // The uneven offsets and spins make bodies land off-centre, so the comparison covers
        // tumbling and not just neat stacks.
        BodyId b = Body(w, BodyType::Dynamic, {x + 0.05f * float(i % 5), 0.5f + 0.55f * float(i), z}, shape);
        w.SetAngularVelocity(b, {0.1f * float(i % 7), 0.f, 0.2f});
    }
    return w.StateHash();
}

TEST(PhysicsBodies, IdenticalCallsGiveBitIdenticalStates) {
    PhysicsWorld a, b;
    EXPECT_EQ(BuildPile(a), BuildPile(b));
    uint64_t start = a.StateHash();
    for (int i = 0; i < 200; ++i) {
        // The worlds step in turn, so state shared between them could show up as a difference.
        a.Step(DT);
        b.Step(DT);
        ASSERT_EQ(a.StateHash(), b.StateHash()) << "diverged at step " << i;
        ASSERT_EQ(a.ContactEnters().size(), b.ContactEnters().size());
    }
    // Guards against a hash that stays the same whatever the world does.
    EXPECT_NE(a.StateHash(), start);
}

}  // namespace
}  // namespace Ink
