/*
 * Answers scene queries by asking the physics world and translating its results back into
 * components through the user ids stored with colliders and bodies. Results whose id does not
 * resolve to a collider are dropped, so callers never receive a hit without one.
 */
#include "engine/world/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/world/Collider.h"
#include "engine/world/PhysicsSystem.h"
#include "engine/world/Rigidbody.h"

namespace Ink {

namespace {
// The rigidbody stays null when the id names none. The transform is the collider's own, which may
// be a child of the body's object.
RaycastInfo ToInfo(const RaycastHit& h) {
    RaycastInfo info;
    info.collider = dynamic_cast<Collider*>(PhysicsSystem::FromUserId(h.colliderUserId));
    info.rigidbody = dynamic_cast<Rigidbody*>(PhysicsSystem::FromUserId(h.bodyUserId));
    info.transform = info.collider ? info.collider->transform() : nullptr;
    info.point = h.point;
    info.normal = h.normal;
    info.distance = h.distance;
    return info;
}
}  // namespace

// A miss leaves hit untouched. If the world reports a hit but no collider resolves, hit is
// overwritten and the result is still false.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastInfo& hit, float maxDistance,
                      uint32_t layerMask, bool hitTriggers) {
    RaycastHit h;
    if (!PhysicsSystem::World().Raycast(origin, direction, maxDistance, h, {layerMask, hitTriggers})) return false;
    hit = ToInfo(h);
    return hit.collider != nullptr;
}

bool Physics::Raycast(const Ray& ray, RaycastInfo& hit, float maxDistance, uint32_t layerMask, bool hitTriggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, hitTriggers);
}

// Keeps the order in which the world returned the hits.
std::vector<RaycastInfo> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, bool hitTriggers) {
    std::vector<RaycastHit> hits;
    PhysicsSystem::World().RaycastAll(ray.origin, ray.direction, maxDistance, hits, {layerMask, hitTriggers});
    std::vector<RaycastInfo> out;
    out.reserve(hits.size());
    for (const RaycastHit& h : hits)
        if (RaycastInfo info = ToInfo(h); info.collider) out.push_back(info);
    return out;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask) {
    std::vector<OverlapHit> hits;
    // Triggers are included in the overlap, with no parameter to leave them out.
    PhysicsSystem::World().OverlapSphere(center, radius, hits, {layerMask, true});
    std::vector<Collider*> out;
    for (const OverlapHit& h : hits)
        if (auto* c = dynamic_cast<Collider*>(PhysicsSystem::FromUserId(h.colliderUserId))) out.push_back(c);
    return out;
}

// Tests the shapes at the given poses, not where the objects stand, though the scale still comes
// from their transforms. Both colliders must be in the simulation; otherwise direction and
// distance are left as they were.
bool Physics::ComputePenetration(const Collider* a, const Vector3& posA, const Quaternion& rotA, const Collider* b,
                                 const Vector3& posB, const Quaternion& rotB, Vector3& direction, float& distance) {
    if (!a || !b || a->EngineCollider().IsNone() || b->EngineCollider().IsNone()) return false;
    // The query takes shape poses: add each collider's centre offset to the given object pose.
    Pose pa{posA + rotA * (a->m_center * a->transform()->lossyScale()), rotA};
    // For example, position (0, 5, 0), no rotation, centre (0, 1, 0) and scale 2 put the shape at
    // (0, 7, 0).
    Pose pb{posB + rotB * (b->m_center * b->transform()->lossyScale()), rotB};
    return PhysicsSystem::World().ComputePenetration(a->EngineCollider(), pa, b->EngineCollider(), pb, direction, distance);
}

Vector3 Physics::gravity() { return PhysicsSystem::World().Gravity(); }
void Physics::SetGravity(const Vector3& g) { PhysicsSystem::World().SetGravity(g); }
// The world stores whether layers collide, hence the negation.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsSystem::World().SetLayerCollision(a, b, !ignore); }

}  // namespace Ink
