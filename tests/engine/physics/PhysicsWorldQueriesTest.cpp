/*
 * Checks raycasts, overlap queries and penetration tests against scenes whose answers can be
 * worked out by hand. Most scenes are queried without a single step, so static colliders must be
 * found as soon as they are created. Others step first and then query, to show that results follow
 * both the simulation and moves made after it. Filters combine a layer mask with a switch for
 * triggers, and result lists are reused between calls, so each query has to replace what the list
 * held before.
 */
#include "PhysicsTestWorld.h"

#include <gtest/gtest.h>

namespace Ink {
namespace {

using namespace PhysicsTest;

// Walls across +z at 5, 10 and 15 (0.5 m thick), a trigger slab at 7 and a wall on layer 3 at 12.
struct Corridor {
    PhysicsWorld w;
    ColliderId near_, trigger, far_, last, layered;
    // Each box has its z position as user id, so an expected distance can be computed from the id.
    // The layer 3 wall is created before the nearer wall at 10, so creation order alone would not
    // give sorted hits.
    Corridor() {
        near_ = StaticBox(w, {0.f, 0.f, 5.f}, {4.f, 4.f, 0.5f}, 5);
        trigger = StaticBox(w, {0.f, 0.f, 7.f}, {4.f, 4.f, 0.5f}, 7, true);
        layered = StaticBox(w, {0.f, 0.f, 12.f}, {4.f, 4.f, 0.5f}, 12, false, 3);
        far_ = StaticBox(w, {0.f, 0.f, 10.f}, {4.f, 4.f, 0.5f}, 10);
        last = StaticBox(w, {0.f, 0.f, 15.f}, {4.f, 4.f, 0.5f}, 15);
    }
};

TEST(PhysicsQueries, RaycastAllIsSortedAndFiltered) {
    Corridor c;
    struct Case {
        const char* name;
        QueryFilter filter;
        // Measured to the front faces, 0.25 m before each centre: 9 reaches the slab at 6.75 but
        // not the wall at 9.75, and 4 stops short of the first face at 4.75.
        float maxDistance;
        std::vector<uint64_t> users;
    };
    // A filter is a layer mask and a trigger switch. ~(1u << 3) clears the bit of layer 3 alone,
    // and 1u << 3 keeps nothing else.
    const Case cases[] = {
        {"unlimited", {}, INFINITY, {5, 7, 10, 12, 15}},
        {"no triggers", {ALL_LAYERS, false}, INFINITY, {5, 10, 12, 15}},
        {"layer 3 masked out", {~(1u << 3), true}, INFINITY, {5, 7, 10, 15}},
        {"only layer 3", {1u << 3, true}, INFINITY, {12}},
        {"short", {}, 9.f, {5, 7}},
        {"too short", {}, 4.f, {}},
    };
    std::vector<RaycastHit> hits;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The direction has length 2 on purpose: distances must still come out in metres, not in
        // multiples of the direction.
        c.w.RaycastAll({0.f, 0.f, 0.f}, {0.f, 0.f, 2.f}, k.maxDistance, hits, k.filter);
        std::vector<uint64_t> users;
        for (const RaycastHit& h : hits) users.push_back(h.colliderUserId);
        // Compares the order too. The last row expects an empty list right after a row that filled
        // it.
        EXPECT_EQ(users, k.users);
        for (const RaycastHit& h : hits) {
            EXPECT_NEAR(h.distance, float(h.colliderUserId) - 0.25f, 1e-3f);
            EXPECT_NEAR(h.point.z, h.distance, 1e-3f);
            EXPECT_NEAR(h.normal.z, -1.f, 1e-3f);
        }
    }
}

TEST(PhysicsQueries, RaycastReturnsTheNearestPassingHit) {
    Corridor c;
    RaycastHit hit;
    ASSERT_TRUE(c.w.Raycast({0.f, 1.f, 0.f}, Vec::Forward(), INFINITY, hit));
    EXPECT_EQ(hit.collider, c.near_);
    EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
    // Starts between the first wall and the trigger slab, so without the filter the slab at 7
    // would be the nearest hit.
    ASSERT_TRUE(c.w.Raycast({0.f, 1.f, 6.f}, Vec::Forward(), INFINITY, hit, {ALL_LAYERS, false}));
    EXPECT_EQ(hit.collider, c.far_) << "trigger skipped";
    // Looks back from behind the last wall. The mask skips the walls at 15 and the ray meets the
    // rear face at 12.25, so the normal points along +z.
    ASSERT_TRUE(c.w.Raycast({0.f, 1.f, 20.f}, Vec::Back(), INFINITY, hit, {1u << 3, true}));
    EXPECT_EQ(hit.collider, c.layered);
    EXPECT_NEAR(hit.normal.z, 1.f, 1e-3f);
    EXPECT_FALSE(c.w.Raycast({0.f, 1.f, 0.f}, Vec::Up(), INFINITY, hit));
    EXPECT_FALSE(c.w.Raycast({0.f, 1.f, 0.f}, Vector3(0.f), INFINITY, hit)) << "zero direction";
}

// Shoots one ray down and one from +x through each shape's origin and compares where they land
// with the described size.
TEST(PhysicsQueries, ShapesHaveTheirDescribedExtents) {
    struct Case {
        const char* name;
        ShapeDesc shape;
        float top;  // highest point above the collider's origin
        float side; // farthest point along +x
    };
    // The capsule's height of 2 includes both caps, so its top is at 1 and not at 1.3; turned
    // along x, the two extents swap. The cylinder along z shows its radius to both rays, its
    // length lying across them.
    const Case cases[] = {
        {"box", ShapeDesc::Box({2.f, 1.f, 3.f}), 0.5f, 1.f},
        {"sphere", ShapeDesc::Sphere(0.7f), 0.7f, 0.7f},
        {"capsule, height includes the caps", ShapeDesc::Capsule(0.3f, 2.f), 1.f, 0.3f},
        {"capsule along x", ShapeDesc::Capsule(0.3f, 2.f, Axis::X), 0.3f, 1.f},
        {"cylinder", ShapeDesc::Cylinder(0.4f, 1.2f), 0.6f, 0.4f},
        {"cylinder along z", ShapeDesc::Cylinder(0.4f, 3.f, Axis::Z), 0.4f, 0.4f},
        {"convex mesh", ShapeDesc::ConvexMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 0.8f, 0}}), 0.8f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        ColliderDesc d;
        d.shape = c.shape;
        ASSERT_FALSE(w.CreateCollider(d).IsNone());
        RaycastHit hit;
        ASSERT_TRUE(w.Raycast({0.f, 10.f, 0.f}, Vec::Down(), INFINITY, hit));
        EXPECT_NEAR(hit.point.y, c.top, 0.015f);
        ASSERT_TRUE(w.Raycast({10.f, 0.f, 0.f}, Vec::Left(), INFINITY, hit));
        EXPECT_NEAR(hit.point.x, c.side, 0.015f);
    }
}

TEST(PhysicsQueries, RaysSeeBodiesWhereTheStepLeftThem) {
    PhysicsWorld w;
    BodyId falling = Body(w, BodyType::Dynamic, {0.f, 10.f, 0.f}, ShapeDesc::Sphere(0.5f), 3);
    StepFor(w, 30);
    // Read after the last step, so the ray has to find the sphere's top at this height plus the
    // radius, not where the body was created.
    float y = w.GetPose(falling).position.y;
    RaycastHit hit;
    ASSERT_TRUE(w.Raycast({0.f, 20.f, 0.f}, Vec::Down(), INFINITY, hit));
    EXPECT_EQ(hit.body, falling);
    EXPECT_EQ(hit.bodyUserId, 3u);
    EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-3f);
}

TEST(PhysicsQueries, QueriesSeeMovesMadeSinceTheLastStep) {
    // Awake objects' bounds are refreshed lazily; a query right after a move must not miss them.
    struct Case {
        const char* what;
        BodyType type;
        bool kinematicMove;
        bool trigger;
    };
    const Case cases[] = {
        {"teleported dynamic body", BodyType::Dynamic, false, false},
        {"kinematic move", BodyType::Kinematic, true, false},
        {"trigger riding a kinematic body", BodyType::Kinematic, true, true},
    };
    for (const Case& c : cases) {
        PhysicsWorld w;
        w.SetGravity(Vector3(0.f));
        BodyId body = Body(w, c.type, {0.f, 0.f, 0.f}, ShapeDesc::Box({1.f, 1.f, 1.f}), 7, 0, c.trigger);
        // Gives the world time to record bounds at the origin; the move that follows makes them
        // stale.
        StepFor(w, 2);
        const Pose moved{{6.f, 0.f, 0.f}, Quaternion(1.f, 0.f, 0.f, 0.f)};
        if (c.kinematicMove) w.MoveKinematic(body, moved);
        else w.SetPose(body, moved);
        QueryFilter filter;
        // Needed by the last row, whose collider is a trigger.
        filter.hitTriggers = true;
        RaycastHit hit;
        ASSERT_TRUE(w.Raycast({6.f, 5.f, 0.f}, Vec::Down(), INFINITY, hit, filter)) << c.what;
        EXPECT_EQ(hit.body, body) << c.what;
        std::vector<OverlapHit> hits;
        EXPECT_EQ(w.OverlapSphere({6.f, 0.f, 0.f}, 0.2f, hits, filter), 1) << c.what;
        // Finding the body here would mean its old bounds are still in use.
        EXPECT_EQ(w.OverlapSphere({0.f, 0.f, 0.f}, 0.2f, hits, filter), 0) << c.what << " left its old place";
    }
}

TEST(PhysicsQueries, OverlapAndPenetrationReportDirectionAndDepth) {
    PhysicsWorld w;
    ColliderId a = StaticBox(w, {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, 1);
    ColliderId b = StaticBox(w, {3.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, 2, true);
    std::vector<OverlapHit> hits;
    // A sphere reaching 0.2 m into the first box from +x.
    ASSERT_EQ(w.OverlapSphere({0.8f, 0.f, 0.f}, 0.5f, hits), 1);
    EXPECT_EQ(hits[0].collider, a);
    // The sphere spans x from 0.3 to 1.3 and the box ends at 0.5, which makes 0.2 of overlap.
    EXPECT_NEAR(hits[0].depth, 0.2f, 0.01f);
    EXPECT_NEAR(hits[0].direction.x, 1.f, 1e-3f) << "pushes the query shape out along +x";
    // The query box spans x from 0.2 to 2.8, reaching both the solid that ends at 0.5 and the
    // trigger that starts at 2.5. The same box with triggers filtered out finds one.
    EXPECT_EQ(w.OverlapBox({1.5f, 0.f, 0.f}, {2.6f, 0.5f, 0.5f}, Quat::Identity(), hits), 2);
    EXPECT_EQ(w.OverlapBox({1.5f, 0.f, 0.f}, {2.6f, 0.5f, 0.5f}, Quat::Identity(), hits, {ALL_LAYERS, false}), 1);
    EXPECT_EQ(w.OverlapSphere({1.5f, 3.f, 0.f}, 0.5f, hits), 0);

    Vector3 dir;
    float depth;
    // Uses the poses passed in, not the ones in the world, where b is 3 m away. At 0.9 apart the
    // unit boxes overlap by 0.1, and the direction moves a away from b.
    ASSERT_TRUE(w.ComputePenetration(a, {{0.f, 0.f, 0.f}, Quat::Identity()}, b, {{0.9f, 0.f, 0.f}, Quat::Identity()}, dir, depth));
    EXPECT_NEAR(dir.x, -1.f, 1e-3f);
    EXPECT_NEAR(depth, 0.1f, 0.01f);
    EXPECT_FALSE(w.ComputePenetration(a, {{0.f, 0.f, 0.f}, Quat::Identity()}, b, {{1.1f, 0.f, 0.f}, Quat::Identity()}, dir, depth));
    // A miss still writes the depth, so the 0.1 from the earlier call must not remain.
    EXPECT_EQ(depth, 0.f);
}

}  // namespace
}  // namespace Ink
