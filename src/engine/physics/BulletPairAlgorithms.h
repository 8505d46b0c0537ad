#pragma once
// Collision algorithms we prefer over Bullet's default set, for our world and for the benchmarks
// that measure it against Bullet alone.
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

namespace Ink::PhysicsDetail {

/// Sphere against box in closed form: the default set sends the pair through the general convex
/// test, which costs several times as much and is most of a battle's contact work (tyres on ground).
inline void RegisterPairAlgorithms(btCollisionDispatcher& dispatcher) {
    struct BoxSphere : btSphereBoxCollisionAlgorithm::CreateFunc {
        BoxSphere() { m_swapped = true; }
    };
    // Stateless, and they must outlive every dispatcher that refers to them.
    static btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    static BoxSphere boxSphere;
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
}

}  // namespace Ink::PhysicsDetail
