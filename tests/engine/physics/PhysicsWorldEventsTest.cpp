/*
 * Steps small scenes and checks the contact and trigger events that each step leaves in the
 * world's enter and exit lists. The scenes cover which side is A or B, which pairs may fire at
 * all, layer filtering, and colliders that share one body. Since the lists are read after every
 * step, the tests add up counts across steps to show that a lasting overlap enters once. Two
 * scenes also use raycasts to confirm that a body's combined shape follows when a child collider
 * is moved or destroyed.
 */
#include "PhysicsTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Ink {
namespace {

using namespace PhysicsTest;

TEST(PhysicsEvents, ContactEnterNamesBothSidesOnceThenExitsWhenApart) {
    PhysicsWorld w;
    ColliderId ground = Ground(w, 20);
    ColliderId ball;
    // The sphere's underside starts 1.5 m above the ground. The 10 ends up as the body's user id
    // and the 11 as the collider's, which is how the checks below tell them apart.
    BodyId body = Body(w, BodyType::Dynamic, {0.f, 2.f, 0.f}, ShapeDesc::Sphere(0.5f), 10, 11, false, &ball);

    int enters = 0;
    ContactEvent first;
    for (int i = 0; i < 150; ++i) {
        w.Step(DT);
        // Keeps a copy, because the details are checked only after many more steps have run.
        if (!w.ContactEnters().empty() && enters == 0) first = w.ContactEnters()[0];
        enters += int(w.ContactEnters().size());
        EXPECT_TRUE(w.ContactExits().empty()) << "step " << i;
        EXPECT_TRUE(w.TriggerEnters().empty());
    }
    ASSERT_EQ(enters, 1) << "resting contact must not re-enter";
    // The ground was created first, so it is side A.
    EXPECT_EQ(first.colliderA, ground);
    EXPECT_EQ(first.colliderB, ball);
    // The ground is a collider without a body, so its body id is none and its body user id is 0.
    EXPECT_TRUE(first.bodyA.IsNone());
    EXPECT_EQ(first.bodyB, body);
    EXPECT_EQ(first.colliderUserA, 20u);
    EXPECT_EQ(first.colliderUserB, 11u);
    EXPECT_EQ(first.bodyUserA, 0u);
    EXPECT_EQ(first.bodyUserB, 10u);
    EXPECT_NEAR(first.point.y, 0.f, 0.05f);
    EXPECT_NEAR(first.normal.y, -1.f, 1e-3f) << "normal points from B (ball) to A (ground)";
    // Velocity is A minus B: 0 - (-5) gives about +5 along y.
    EXPECT_GT(first.relativeVelocity.y, 4.f) << "ground minus a ball falling at about 5 m/s";
    EXPECT_LT(first.impulse.y, 0.f) << "the ground is pushed down";

    // Teleports the ball well clear of the ground; the next step has to notice the lost contact
    // and report one exit.
    w.SetPose(body, {{0.f, 5.f, 0.f}, Quat::Identity()});
    w.Step(DT);
    ASSERT_EQ(w.ContactExits().size(), 1u);
    EXPECT_EQ(w.ContactExits()[0].colliderB, ball);
    EXPECT_EQ(w.ContactExits()[0].bodyUserB, 10u);
}

struct TriggerCase {
    const char* name;
    BodyType moverType;    // the sphere's body; Static means a collider without body
    bool moverTrigger;
    bool zoneTrigger;      // the box it ends up in
    // Puts the box on a body of type Static, to show that having a body is not enough: it must be
    // one that can move.
    bool zoneHasStaticBody;
    // The total over all 60 steps, so an enter repeated while the overlap lasts would exceed it.
    int expectedEnters;
};

// An enter needs a trigger on at least one side and a kinematic or dynamic body on at least one
// side. Either side may supply either condition, as the first two rows show by swapping the
// trigger flag.
TEST(PhysicsEvents, TriggerFiresOnlyWhenATriggerMeetsAMovableBody) {
    const TriggerCase cases[] = {
        {"kinematic body enters static trigger", BodyType::Kinematic, false, true, false, 1},
        {"kinematic trigger enters static solid", BodyType::Kinematic, true, false, false, 1},
        {"dynamic body falls into static trigger", BodyType::Dynamic, false, true, false, 1},
        {"static collider touching static trigger", BodyType::Static, false, true, false, 0},
        {"static trigger touching static trigger", BodyType::Static, true, true, false, 0},
        {"kinematic body and solid on a static body", BodyType::Kinematic, false, false, true, 0},
        {"static collider in trigger on a static body", BodyType::Static, false, true, true, 0},
    };
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        w.SetGravity({0.f, -9.81f, 0.f});
        ColliderDesc zone;
        zone.shape = ShapeDesc::Box({2.f, 2.f, 2.f});
        zone.isTrigger = c.zoneTrigger;
        zone.userId = 1;
        ColliderId zoneId;
        // Stays at its default when the zone is a plain collider without a body.
        BodyId zoneBody;
        if (c.zoneHasStaticBody) {
            BodyDesc b;
            b.type = BodyType::Static;
            b.userId = 100;
            zoneBody = w.CreateBody(b);
            zoneId = w.CreateCollider(zone, zoneBody);
        } else {
            zoneId = w.CreateCollider(zone);
        }
        // Movers start inside the zone when static, else 3 m above it and are brought in.
        ColliderDesc mover;
        mover.shape = ShapeDesc::Sphere(0.3f);
        mover.isTrigger = c.moverTrigger;
        mover.userId = 2;
        BodyId moverBody;
        ColliderId moverId;
        // A static mover stays at the origin, in the middle of the 2 m box, so it overlaps from
        // the first step on.
        if (c.moverType == BodyType::Static) {
            moverId = w.CreateCollider(mover);
        } else {
            BodyDesc b;
            b.type = c.moverType;
            b.pose.position = {0.f, 3.f, 0.f};
            b.userId = 200;
            moverBody = w.CreateBody(b);
            moverId = w.CreateCollider(mover, moverBody);
        }
        int enters = 0, contacts = 0;
        for (int i = 0; i < 60; ++i) {
            // Lowers the sphere 0.1 m per step from 3 m, reaching 0 at the 30th step and staying
            // there. With the box top at 1 and a radius of 0.3 they first overlap at the 18th
            // step, at y = 1.2, which leaves many steps in which a second enter would show.
            if (c.moverType == BodyType::Kinematic)
                w.MoveKinematic(moverBody, {{0.f, std::max(0.f, 3.f - 0.1f * float(i + 1)), 0.f}, Quat::Identity()});
            w.Step(DT);
            for (const ContactEvent& e : w.TriggerEnters()) {
                ++enters;
                // Accepts the mover on either side, so the checks do not depend on the order of
                // the pair.
                bool zoneIsA = e.colliderA == zoneId;
                EXPECT_EQ(zoneIsA ? e.colliderB : e.colliderA, moverId);
                EXPECT_EQ(zoneIsA ? e.colliderUserA : e.colliderUserB, 1u);
                EXPECT_EQ(zoneIsA ? e.bodyB : e.bodyA, moverBody);
                // Holds for every row that expects an event, since in those rows the mover has a
                // body with user id 200.
                EXPECT_EQ(zoneIsA ? e.bodyUserB : e.bodyUserA, 200u);
            }
            contacts += int(w.ContactEnters().size());
        }
        EXPECT_EQ(enters, c.expectedEnters);
        // Also covers the row with two solids: a kinematic body resting inside a static one
        // reports no contact.
        EXPECT_EQ(contacts, 0);
        if (c.moverType == BodyType::Dynamic) {
            // The box's underside is at y = -1, so the sphere must have fallen right through it.
            EXPECT_LT(w.GetPose(moverBody).position.y, -1.f) << "triggers do not hold bodies up";
        }
    }
}

TEST(PhysicsEvents, TriggerExitsWhenTheBodyLeaves) {
    PhysicsWorld w;
    ColliderId zone = StaticBox(w, {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f}, 1, true);
    BodyId mover = Body(w, BodyType::Kinematic, {0.f, 0.f, 0.f}, ShapeDesc::Sphere(0.3f), 5);
    w.Step(DT);
    ASSERT_EQ(w.TriggerEnters().size(), 1u);
    // Moves 5 m along z, far past the 1.3 m at which box and sphere stop touching.
    w.MoveKinematic(mover, {{0.f, 0.f, 5.f}, Quat::Identity()});
    w.Step(DT);
    ASSERT_EQ(w.TriggerExits().size(), 1u);
    EXPECT_EQ(w.TriggerExits()[0].colliderA, zone);
    EXPECT_EQ(w.TriggerExits()[0].bodyUserB, 5u);
}

TEST(PhysicsEvents, LayerMatrixFiltersWholeCollidersAndCompoundChildren) {
    PhysicsWorld w;
    w.SetLayerCollision(1, 2, false);
    // The last argument is the layer. This floor has its top at y = 0; the slab below is a trigger
    // between 0.75 and 1.25, through which both bodies fall.
    StaticBox(w, {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f}, 0, false, 2);
    StaticBox(w, {0.f, 1.f, 0.f}, {40.f, 0.5f, 40.f}, 0, true, 2);
    BodyDesc b;
    b.pose.position = {0.f, 3.f, 0.f};
    BodyId ignored = w.CreateBody(b);
    ColliderDesc onLayer1;
    onLayer1.shape = ShapeDesc::Sphere(0.5f);
    onLayer1.layer = 1;
    w.CreateCollider(onLayer1, ignored);
    // A compound whose lower child is on the ignored layer: only the upper child (layer 0) lands.
    b.pose.position = {5.f, 3.f, 0.f};
    BodyId mixed = w.CreateBody(b);
    // Reuses the description, so this sphere is still on layer 1, now 1 m below its body's origin.
    onLayer1.pose.position = {0.f, -1.f, 0.f};
    w.CreateCollider(onLayer1, mixed);
    ColliderDesc upper;
    upper.shape = ShapeDesc::Box({1.f, 1.f, 1.f});
    w.CreateCollider(upper, mixed);

    int triggerEnters = 0;
    for (int i = 0; i < 100; ++i) {
        w.Step(DT);
        triggerEnters += int(w.TriggerEnters().size());
    }
    EXPECT_LT(w.GetPose(ignored).position.y, -5.f) << "layer 1 falls through layer 2";
    // The 1 m box rests with its centre at 0.5, which leaves the sphere's centre at -0.5, inside
    // the floor. Filtering the body as a whole would let the box sink or hold the sphere up.
    EXPECT_NEAR(w.GetPose(mixed).position.y, 0.5f, 0.05f) << "the layer-0 child rests, the layer-1 child sinks";
    EXPECT_EQ(triggerEnters, 1) << "only the compound's layer-0 child triggers";
}

// Destroys both the collider and the body of an event while the loop still walks the event list.
// The list must therefore hold its own data and must not change under the loop.
TEST(PhysicsEvents, DestroyingWhileIteratingEventsIsSafe) {
    PhysicsWorld w;
    Ground(w);
    std::vector<BodyId> bodies;
    for (int i = 0; i < 6; ++i)
        bodies.push_back(Body(w, BodyType::Dynamic, {float(i) * 2.f, 1.f, 0.f}, ShapeDesc::Box({1.f, 1.f, 1.f}), uint64_t(i)));
    int seen = 0;
    // Stops after the first step with contacts. The boxes start at the same height, so all six
    // land in that step and the count must come to 6.
    for (int step = 0; step < 100 && seen == 0; ++step) {
        w.Step(DT);
        for (const ContactEvent& e : w.ContactEnters()) {
            ++seen;
            // Copies the ids, which are used for the destroy calls and for the validity checks
            // after them.
            ColliderId collider = e.colliderB;
            BodyId body = e.bodyB;
            ASSERT_TRUE(w.IsValid(collider));
            w.DestroyCollider(collider);
            w.DestroyBody(body);
            EXPECT_FALSE(w.IsValid(collider));
            EXPECT_FALSE(w.IsValid(body));
            EXPECT_LT(e.bodyUserB, 6u) << "the event keeps its data after the destroy";
        }
    }
    EXPECT_EQ(seen, 6);
    StepFor(w, 5);
    EXPECT_TRUE(w.ContactExits().empty()) << "destroyed colliders end their pairs silently";
    // Fresh objects reuse the slots with new generations.
    BodyId again = Body(w, BodyType::Dynamic, {0.f, 1.f, 0.f}, ShapeDesc::Sphere(0.5f));
    EXPECT_TRUE(w.IsValid(again));
    // Ids of destroyed bodies must stay invalid even when a new body takes over one of their
    // slots; the generation in the id tells them apart.
    for (BodyId old : bodies) EXPECT_FALSE(w.IsValid(old));
}

// Two boxes on one body must each appear in events and ray hits under their own id, although they
// move as one shape.
TEST(PhysicsEvents, CompoundChildrenReportTheirOwnColliders) {
    PhysicsWorld w;
    Ground(w);
    BodyDesc b;
    b.pose.position = {0.f, 1.f, 0.f};
    BodyId body = w.CreateBody(b);
    ColliderDesc child;
    child.shape = ShapeDesc::Box({0.5f, 0.5f, 0.5f});
    child.pose.position = {-1.f, 0.f, 0.f};
    child.userId = 1;
    ColliderId left = w.CreateCollider(child, body);
    child.pose.position = {1.f, 0.f, 0.f};
    child.userId = 2;
    ColliderId right = w.CreateCollider(child, body);

    std::vector<uint64_t> touched;
    for (int i = 0; i < 100; ++i) {
        w.Step(DT);
        for (const ContactEvent& e : w.ContactEnters()) touched.push_back(e.colliderUserB);
    }
    // Both children may land in the same step, so the order of the events is not relied on. A
    // child that entered twice would still make the list too long.
    std::sort(touched.begin(), touched.end());
    EXPECT_EQ(touched, (std::vector<uint64_t>{1, 2}));
    // The children are 0.5 m cubes level with the body's origin, so the body rests half a cube
    // above the ground.
    EXPECT_NEAR(w.GetPose(body).position.y, 0.25f, 0.03f);
    EXPECT_NEAR(w.GetColliderWorldPose(right).position.x, 1.f, 0.02f);

    RaycastHit hit;
    ASSERT_TRUE(w.Raycast({1.f, 5.f, 0.f}, Vec::Down(), INFINITY, hit));
    EXPECT_EQ(hit.collider, right);
    EXPECT_EQ(hit.body, body);
    w.DestroyCollider(right);
    // The same ray as before, now with nothing but the ground beneath it.
    ASSERT_TRUE(w.Raycast({1.f, 5.f, 0.f}, Vec::Down(), INFINITY, hit));
    EXPECT_NE(hit.collider, right) << "the rebuilt compound lost the child; the ray reaches the ground";
    EXPECT_TRUE(hit.body.IsNone());
    ASSERT_TRUE(w.Raycast({-1.f, 5.f, 0.f}, Vec::Down(), INFINITY, hit));
    EXPECT_EQ(hit.collider, left);
}

TEST(PhysicsEvents, MovingACompoundChildKeepsTheOthersAndLetsDriftLand) {
    PhysicsWorld w;
    w.SetGravity(Vector3(0.f));
    BodyDesc b;
    b.type = BodyType::Kinematic;
    BodyId body = w.CreateBody(b);
    ColliderDesc child;
    child.shape = ShapeDesc::Box({0.5f, 0.5f, 0.5f});
    child.pose.position = {-1.f, 0.f, 0.f};
    ColliderId left = w.CreateCollider(child, body);
    child.pose.position = {1.f, 0.f, 0.f};
    ColliderId right = w.CreateCollider(child, body);
    // Lets the body settle into the world first, so the move below changes a shape already in use.
    StepFor(w, 2);

    w.SetColliderPose(right, {{3.f, 0.f, 0.f}, Quaternion(1.f, 0.f, 0.f, 0.f)});
    RaycastHit hit;
    // There is no ground in this scene, so a ray past the children hits nothing.
    EXPECT_FALSE(w.Raycast({1.f, 5.f, 0.f}, Vec::Down(), INFINITY, hit)) << "the child's old place";
    ASSERT_TRUE(w.Raycast({3.f, 5.f, 0.f}, Vec::Down(), INFINITY, hit));
    EXPECT_EQ(hit.collider, right);
    ASSERT_TRUE(w.Raycast({-1.f, 5.f, 0.f}, Vec::Down(), INFINITY, hit));
    EXPECT_EQ(hit.collider, left);

    // Steps below the noise threshold are not lost: they add up until the offset is applied.
    for (int i = 1; i <= 40; ++i) w.SetColliderPose(right, {{3.f + 1e-6f * float(i), 0.f, 0.f}, Quaternion(1.f, 0.f, 0.f, 0.f)});
    // Each call passes the full offset, 1e-6 further than the last, 4e-5 in total. The applied
    // offset may trail by about 1e-5, but comparing each call with the previous request instead of
    // the applied offset would leave it at 3 for good.
    EXPECT_NEAR(w.GetColliderPose(right).position.x, 3.f + 40e-6f, 1.1e-5f);
    EXPECT_GT(w.GetColliderPose(right).position.x, 3.f + 20e-6f);
}

}  // namespace
}  // namespace Ink
