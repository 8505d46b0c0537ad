/*
 * Answers ray, overlap and penetration queries on the Bullet world. A ray or overlap query checks
 * its input, has the bounds of awake objects freshened, then lets Bullet feed a collector.
 * Filtering runs twice: per Bullet object before its shapes are tested, then per collider once a
 * hit is resolved to a slot, because one object can hold several colliders. Results become ids and
 * user ids at the end, sorted where there can be several, so their order does not follow Bullet's
 * traversal. The penetration test instead takes two colliders at poses given by the caller and
 * uses no filter.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/BulletShapes.h"
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

namespace Ink {

using namespace PhysicsDetail;

namespace {

// Exact test for one collider slot, which must be valid. The shift binds before the mask: for
// layer 3 and layerMask 0b1000 it leaves 1, so the layer passes.
bool PassesFilter(const PhysicsWorld::Impl& w, int collider, const QueryFilter& filter) {
    const ColliderRecord& r = w.m_colliders[size_t(collider)];
    return (filter.layerMask >> r.layer & 1u) != 0 && (filter.hitTriggers || !r.trigger);
}

// Early test on a whole Bullet object. A body's object may combine several colliders, so passing
// here does not settle which of them match; PassesFilter decides that for each hit.
bool ProxyPasses(const btBroadphaseProxy* proxy, const QueryFilter& filter) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!filter.hitTriggers && (object->getUserIndex3() & OBJECT_TRIGGER)) return false;
    return (uint32_t(proxy->m_collisionFilterGroup) & filter.layerMask) != 0;
}

// Collects every hit, or keeps only the nearest when nearestOnly; distances are filled in later.
struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(const PhysicsWorld::Impl& w, const QueryFilter& f, bool nearest) : world(w), filter(f), nearestOnly(nearest) {}

    // Replaces Bullet's own group and mask test, so only the query's filter decides what the ray
    // can meet.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyPasses(proxy, filter); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound shape, Bullet puts the child index in m_triangleIndex; without shape info
        // there is no child to name and -1 is passed on.
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        int collider = world.ResolveCollider(result.m_collisionObject, child);
        // Returning the fraction unchanged lets the ray go on past a collider that fails the
        // filter, so it cannot hide one behind it.
        if (collider == NO_SLOT || !PassesFilter(world, collider, filter)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        Hit hit{collider, result.m_hitFraction, normal};
        // The fraction keeps its starting value of 1 in this mode, so Bullet does not shorten the
        // ray and hits behind the first are still reported.
        if (!nearestOnly) {
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        if (hits.empty()) hits.push_back(hit);
        else if (result.m_hitFraction < hits[0].fraction) hits[0] = hit;
        m_collisionObject = result.m_collisionObject;
        // Shrinking the fraction lets Bullet drop what lies farther: after hits at 0.6 and 0.3,
        // only something nearer than 0.3 still matters. On a tie the first hit stays.
        m_closestHitFraction = hits[0].fraction;
        return m_closestHitFraction;
    }

    struct Hit {
        int collider;
        btScalar fraction;
        btVector3 normal;
    };
    const PhysicsWorld::Impl& world;
    QueryFilter filter;
    bool nearestOnly;
    std::vector<Hit> hits;
};

// Keeps the deepest penetrating point per collider for the query object.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const PhysicsWorld::Impl& w, const QueryFilter& f, const btCollisionObject* q) : world(w), filter(f), query(q) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyPasses(proxy, filter); }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        // Bullet can also report points that are close but not penetrating. Distance is negative
        // only for penetration, so shapes that merely touch do not count as overlapping.
        if (cp.getDistance() >= 0.f) return 0;
        // Bullet may pass the pair in either order, so the other object, its child index and the
        // sign of the normal all depend on which side the query is.
        bool queryIsA = wrap0->getCollisionObject() == query;
        const btCollisionObjectWrapper* other = queryIsA ? wrap1 : wrap0;
        int collider = world.ResolveCollider(other->getCollisionObject(), queryIsA ? index1 : index0);
        if (collider == NO_SLOT || !PassesFilter(world, collider, filter)) return 0;
        // The normal points from B to A: it pushes A out of B.
        btVector3 direction = queryIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        float depth = -cp.getDistance();
        // One collider can yield several points: with depths 0.02, 0.05 and 0.03, its single entry
        // ends at 0.05 with that point's direction.
        for (Hit& h : hits)
            if (h.collider == collider) {
                if (depth > h.depth) h = {collider, direction, depth};
                return 0;
            }
        hits.push_back({collider, direction, depth});
        return 0;
    }

    struct Hit {
        int collider;
        btVector3 direction;
        float depth;
    };
    const PhysicsWorld::Impl& world;
    QueryFilter filter;
    const btCollisionObject* query;
    std::vector<Hit> hits;
};

// Rejects a direction that cannot be normalised: zero, non-finite, or with a squared length that
// overflows or underflows to zero. The comparison also turns away a NaN maxDistance, while
// infinity passes because RayLength caps it.
bool ValidRay(const btVector3& origin, const btVector3& direction, float maxDistance) {
    return std::isfinite(origin.x()) && std::isfinite(origin.y()) && std::isfinite(origin.z()) &&
           std::isfinite(direction.length2()) && direction.length2() > 0.f && maxDistance > 0.f;
}

// Only the farthest corner of the world's bounds matters, so an unlimited ray stays short enough
// for its hit fraction to keep centimetre precision.
float RayLength(const btBroadphaseInterface& broadphase, const btVector3& origin, float maxDistance) {
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    btVector3 far(std::max(std::fabs(lo.x() - origin.x()), std::fabs(hi.x() - origin.x())),
                  std::max(std::fabs(lo.y() - origin.y()), std::fabs(hi.y() - origin.y())),
                  std::max(std::fabs(lo.z() - origin.z()), std::fabs(hi.z() - origin.z())));
    // With bounds from -10 to 10 on each axis and the origin at 0, the farthest corner is about
    // 17.3 away, so an infinite maxDistance becomes about 18.3.
    return std::min(maxDistance, far.length() + 1.f);
}

// dir must have unit length, since the point is origin + dir * distance. A collider without a body
// reports bodyUserId 0, and a zero normal is passed on as it is because it cannot be normalised.
RaycastHit MakeRayHit(const PhysicsWorld::Impl& w, int collider, const btVector3& origin, const btVector3& dir,
                      float distance, const btVector3& normal) {
    const ColliderRecord& c = w.m_colliders[size_t(collider)];
    RaycastHit hit;
    hit.collider = w.ColliderIdOf(collider);
    hit.body = w.BodyIdOf(c.body);
    hit.colliderUserId = c.userId;
    hit.bodyUserId = c.body == NO_SLOT ? 0 : w.m_bodies[size_t(c.body)].userId;
    hit.point = FromBt(origin + dir * distance);
    hit.normal = FromBt(normal.length2() > 0.f ? normal.normalized() : normal);
    hit.distance = distance;
    return hit;
}

// The temporary query object is not added to the world and only borrows the shape, which must stay
// alive for the whole call.
int CollectOverlaps(const PhysicsWorld::Impl& w, const btCollisionShape& shape, const btTransform& pose,
                    const QueryFilter& filter, std::vector<OverlapHit>& hits) {
    hits.clear();
    btCollisionObject query;
    query.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    query.setWorldTransform(pose);
    OverlapCollector collector(w, filter, &query);
    // contactTest picks its candidates from the broadphase, so a moved object could be missed if
    // its bounds were still the old ones.
    w.FreshenAabbs();
    w.m_world->contactTest(&query, collector);
    std::sort(collector.hits.begin(), collector.hits.end(),
              [](const OverlapCollector::Hit& a, const OverlapCollector::Hit& b) { return a.collider < b.collider; });
    for (const OverlapCollector::Hit& h : collector.hits) {
        const ColliderRecord& c = w.m_colliders[size_t(h.collider)];
        OverlapHit out;
        out.collider = w.ColliderIdOf(h.collider);
        out.body = w.BodyIdOf(c.body);
        out.colliderUserId = c.userId;
        out.bodyUserId = c.body == NO_SLOT ? 0 : w.m_bodies[size_t(c.body)].userId;
        out.direction = FromBt(h.direction);
        out.depth = h.depth;
        hits.push_back(out);
    }
    return int(hits.size());
}

}  // namespace

int PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                             std::vector<RaycastHit>& hits, const QueryFilter& filter) const {
    hits.clear();
    const Impl& w = *m_impl;
    btVector3 from = ToBt(origin), dir = ToBt(direction);
    if (!ValidRay(from, dir, maxDistance)) return 0;
    dir.normalize();
    float length = RayLength(w.m_broadphase, from, maxDistance);
    RayCollector collector(w, filter, false);
    w.FreshenAabbs();
    w.m_world->rayTest(from, from + dir * length, collector);
    // Fractions are relative to the capped length, not to maxDistance: 0.5 on a ray cut to 18 is a
    // distance of 9.
    for (const RayCollector::Hit& h : collector.hits)
        hits.push_back(MakeRayHit(w, h.collider, from, dir, h.fraction * length, h.normal));
    // Equal distances fall back to the collider index, which keeps the order repeatable.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider.index < b.collider.index;
    });
    return int(hits.size());
}

// hit is written only when something was struck; on false it keeps its earlier contents.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                           const QueryFilter& filter) const {
    const Impl& w = *m_impl;
    btVector3 from = ToBt(origin), dir = ToBt(direction);
    if (!ValidRay(from, dir, maxDistance)) return false;
    dir.normalize();
    float length = RayLength(w.m_broadphase, from, maxDistance);
    RayCollector collector(w, filter, true);
    w.FreshenAabbs();
    w.m_world->rayTest(from, from + dir * length, collector);
    if (collector.hits.empty()) return false;
    const RayCollector::Hit& h = collector.hits[0];
    hit = MakeRayHit(w, h.collider, from, dir, h.fraction * length, h.normal);
    return true;
}

int PhysicsWorld::Overlap(const ShapeDesc& shape, const Pose& pose, std::vector<OverlapHit>& hits,
                          const QueryFilter& filter) const {
    hits.clear();
    // The list is cleared before this check, so an invalid shape leaves no results of an earlier
    // query behind.
    if (!IsValidShape(shape)) return 0;
    std::unique_ptr<btCollisionShape> query = CreateShape(shape);
    btTransform t(ToBt(pose.rotation).normalized(), ToBt(pose.position));
    return CollectOverlaps(*m_impl, *query, t, filter, hits);
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<OverlapHit>& hits,
                                const QueryFilter& filter) const {
    hits.clear();
    // Written as a negated comparison so that a NaN radius is refused too.
    if (!(radius > 0.f) || !std::isfinite(radius)) return 0;
    btSphereShape sphere(radius);
    return CollectOverlaps(*m_impl, sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), filter, hits);
}

int PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& size, const Quaternion& rotation,
                             std::vector<OverlapHit>& hits, const QueryFilter& filter) const {
    return Overlap(ShapeDesc::Box(size), {center, rotation}, hits, filter);
}

// Tests the two shapes at the given poses, wherever the colliders are now, and without looking at
// their enabled state or layers. Moving a by depth along direction undoes the deepest contact: for
// spheres of radius 1 with a at x = 1.5 and b at 0, depth is 0.5 and direction is +x. On false
// both outputs are zero.
bool PhysicsWorld::ComputePenetration(ColliderId a, const Pose& poseA, ColliderId b, const Pose& poseB,
                                      Vector3& direction, float& depth) const {
    const ColliderRecord* ra = m_impl->FindCollider(a);
    const ColliderRecord* rb = m_impl->FindCollider(b);
    direction = Vector3(0.f);
    depth = 0.f;
    if (!ra || !rb) return false;
    btCollisionObject objectA, objectB;
    objectA.setCollisionShape(ra->btShape.get());
    objectA.setWorldTransform(btTransform(ToBt(poseA.rotation).normalized(), ToBt(poseA.position)));
    objectB.setCollisionShape(rb->btShape.get());
    objectB.setWorldTransform(btTransform(ToBt(poseB.rotation).normalized(), ToBt(poseB.position)));
    struct Deepest : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* a = nullptr;
        btVector3 direction{0, 0, 0};
        float depth = 0.f;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* wrap0, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            // depth starts at 0, so separated or just touching points never get in, and the
            // deepest point sets both values together.
            if (-cp.getDistance() > depth) {
                depth = -cp.getDistance();
                direction = wrap0->getCollisionObject() == a ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            }
            return 0;
        }
    } deepest;
    deepest.a = &objectA;
    m_impl->m_world->contactPairTest(&objectA, &objectB, deepest);
    if (!(deepest.depth > 0.f)) return false;
    direction = FromBt(deepest.direction);
    depth = deepest.depth;
    return true;
}

}  // namespace Ink
