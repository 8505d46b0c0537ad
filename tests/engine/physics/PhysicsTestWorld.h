/*
 * Wraps the descriptor setup of PhysicsWorld so that a test can place a static box, a ground or a
 * body with its collider in one call, and then advance the world by a number of equal steps.
 */
#pragma once
// Small builders shared by the physics tests.
#include "engine/physics/PhysicsWorld.h"

namespace Ink::PhysicsTest {

// Seconds per step: 50 steps make one second, and the tests count durations in these steps.
inline constexpr float DT = 0.02f;

inline ColliderId StaticBox(PhysicsWorld& w, const Vector3& center, const Vector3& size, uint64_t userId = 0,
                            bool trigger = false, uint8_t layer = 0) {
    ColliderDesc d;
    d.shape = ShapeDesc::Box(size);
    d.pose.position = center;
    d.userId = userId;
    d.isTrigger = trigger;
    d.layer = layer;
    return w.CreateCollider(d);
}

// The centre at -0.5 and the height of 1 put the top face at y = 0.
inline ColliderId Ground(PhysicsWorld& w, uint64_t userId = 0) {
    return StaticBox(w, {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f}, userId);
}

/// A body with one collider of shape at its origin.
inline BodyId Body(PhysicsWorld& w, BodyType type, const Vector3& position, const ShapeDesc& shape,
                   uint64_t bodyUser = 0, uint64_t colliderUser = 0, bool trigger = false, ColliderId* collider = nullptr) {
    BodyDesc b;
    b.type = type;
    b.pose.position = position;
    b.userId = bodyUser;
    BodyId id = w.CreateBody(b);
    ColliderDesc c;
    c.shape = shape;
    c.userId = colliderUser;
    c.isTrigger = trigger;
    ColliderId cid = w.CreateCollider(c, id);
    if (collider) *collider = cid;
    return id;
}

inline void StepFor(PhysicsWorld& w, int steps) {
    for (int i = 0; i < steps; ++i) w.Step(DT);
}

}  // namespace Ink::PhysicsTest
