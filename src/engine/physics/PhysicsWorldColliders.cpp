/*
 * Edits to colliders are checked, written to one record in a slot array and passed on to Impl,
 * which rebuilds the owning body or refreshes the collider's own Bullet object. Ids pair a slot
 * with a generation, so an id kept after its collider is destroyed no longer resolves even when
 * the slot is reused. A pose is relative to the owning body, or in world space when there is none.
 * Paths that detach or destroy a collider must take Bullet's pointers off it before its shape is
 * freed.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/base/Log.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/PhysicsWorldImpl.h"

#include <cassert>
#include <cmath>

namespace Ink {

using namespace PhysicsDetail;

namespace {

// An all-zero rotation is refused along with NaN and infinity, because it has no length to
// normalise by.
bool FinitePose(const Pose& p) {
    const Quaternion& q = p.rotation;
    return std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.position.z) &&
           std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
           (q.w != 0.f || q.x != 0.f || q.y != 0.f || q.z != 0.f);
}

bool ValidMaterial(const PhysicsMaterial& m) {
    return std::isfinite(m.friction) && m.friction >= 0.f && std::isfinite(m.bounciness);
}

Pose NormalisedPose(const Pose& p) { return {p.position, Quat::Normalize(p.rotation)}; }

// Within float noise of recomputing a child's offset from two world poses.
bool NearlySame(const Pose& a, const Pose& b) {
    constexpr float POSITION = 1e-5f;   // metres
    constexpr float ROTATION = 1e-10f;  // 1 - |dot|, about 0.001 degrees
    Vector3 d = a.position - b.position;
    if (glm::dot(d, d) > POSITION * POSITION) return false;
    const Quaternion &p = a.rotation, &q = b.rotation;
    float dot = p.w * q.w + p.x * q.x + p.y * q.y + p.z * q.z;
    // The absolute value is needed because q and -q are the same rotation, with dot products of
    // opposite sign.
    return 1.f - std::fabs(dot) <= ROTATION;
}

}  // namespace

// Declares r in the calling function, so a method can use it once, at its top. With asserts
// compiled out, a bad id ends in the return; void methods pass an empty fallback.
#define INK_COLLIDER_OR(id, fallback)                                                                  \
    ColliderRecord* r = m_impl->FindCollider(id);                                                      \
    assert(r && "PhysicsWorld: the collider id is stale or none; check IsValid before using it");   \
    if (!r) return fallback

namespace {

// The two tags feed ChildShapesCollide, which compares the matrix pointers and looks up the
// layers. The shape keeps a bare pointer, so the matrix must outlive it.
std::unique_ptr<btCollisionShape> MakeTaggedShape(const ShapeDesc& shape, const LayerMatrix& layers, int layer) {
    std::unique_ptr<btCollisionShape> s = CreateShape(shape);
    s->setUserPointer(const_cast<LayerMatrix*>(&layers));
    s->setUserIndex(layer);
    return s;
}

}  // namespace

ColliderId PhysicsWorld::CreateCollider(const ColliderDesc& desc, BodyId body) {
    if (!IsValidShape(desc.shape) || !FinitePose(desc.pose) || desc.layer >= LayerMatrix::LAYER_COUNT ||
        !ValidMaterial(desc.material)) {
        Log::Error("PhysicsWorld::CreateCollider: shape sizes must be positive and finite, the pose finite, the layer 0..31 and the friction >= 0; collider not created");
        return {};
    }
    Impl& w = *m_impl;
    BodyRecord* owner = body.IsNone() ? nullptr : w.FindBody(body);
    assert((body.IsNone() || owner) && "PhysicsWorld::CreateCollider: the body id is stale; check IsValid first");
    if (!body.IsNone() && !owner) return {};
    uint32_t slot;
    // Freed slots are reused last in, first out. The record still holds the generation that
    // DestroyCollider advanced, and that goes into the new id.
    if (!w.m_freeColliders.empty()) {
        slot = w.m_freeColliders.back();
        w.m_freeColliders.pop_back();
    } else {
        slot = uint32_t(w.m_colliders.size());
        w.m_colliders.emplace_back();
    }
    ColliderRecord& r = w.m_colliders[slot];
    r.alive = true;
    r.shape = desc.shape;
    r.pose = NormalisedPose(desc.pose);
    r.userId = desc.userId;
    r.layer = desc.layer;
    r.trigger = desc.isTrigger;
    r.enabled = desc.enabled;
    r.material = desc.material;
    r.body = owner ? int(body.index) : NO_SLOT;
    r.btShape = MakeTaggedShape(desc.shape, w.m_layers, desc.layer);
    // The owner must list the slot before ColliderChanged runs, since RebuildBody collects its
    // parts from that list.
    if (owner) owner->colliders.push_back(slot);
    w.ColliderChanged(int(slot), false);
    return {slot, r.generation};
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
    INK_COLLIDER_OR(id, );
    Impl& w = *m_impl;
    w.m_tracker.Purge(id.index);
    w.RemoveColliderObject(*r);
    if (r->body != NO_SLOT) {
        int body = r->body;
        // Asked before the link is cleared, because IsPart answers false for a collider with no
        // body.
        bool wasPart = w.IsPart(int(id.index));
        std::erase(w.m_bodies[size_t(body)].colliders, id.index);
        r->body = NO_SLOT;
        w.UpdateTriggerList(body);
        // The rebuild points the body at other shapes, so it has to come before btShape is freed
        // below.
        if (wasPart) w.RebuildBody(body);
    }
    r->object.reset();
    r->btShape.reset();
    r->shape.points.clear();
    r->alive = false;
    // Advancing the generation makes ids handed out earlier fail FindCollider; on wrap-around 0 is
    // skipped and 1 comes next.
    if (++r->generation == 0) r->generation = 1;
    w.m_freeColliders.push_back(id.index);
}

bool PhysicsWorld::IsValid(ColliderId id) const { return m_impl->FindCollider(id) != nullptr; }

uint64_t PhysicsWorld::ColliderUserId(ColliderId id) const {
    INK_COLLIDER_OR(id, 0);
    return r->userId;
}

BodyId PhysicsWorld::ColliderBody(ColliderId id) const {
    INK_COLLIDER_OR(id, BodyId{});
    return m_impl->BodyIdOf(r->body);
}

// Detaches fully, then attaches as if new. Naming the current body again also moves the collider
// to the end of that body's list, which can change the first part and with it the body's material.
void PhysicsWorld::SetColliderBody(ColliderId id, BodyId body, const Pose& pose) {
    INK_COLLIDER_OR(id, );
    Impl& w = *m_impl;
    BodyRecord* owner = body.IsNone() ? nullptr : w.FindBody(body);
    assert((body.IsNone() || owner) && "PhysicsWorld::SetColliderBody: the body id is stale; check IsValid first");
    if ((!body.IsNone() && !owner) || !FinitePose(pose)) return;
    int old = r->body;
    if (old != NO_SLOT) {
        bool wasPart = w.IsPart(int(id.index));
        w.RemoveColliderObject(*r);
        std::erase(w.m_bodies[size_t(old)].colliders, id.index);
        r->body = NO_SLOT;
        w.UpdateTriggerList(old);
        if (wasPart) w.RebuildBody(old);
    }
    r->pose = NormalisedPose(pose);
    r->body = owner ? int(body.index) : NO_SLOT;
    if (owner) owner->colliders.push_back(id.index);
    w.ColliderChanged(int(id.index), false);
}

Pose PhysicsWorld::GetColliderPose(ColliderId id) const {
    INK_COLLIDER_OR(id, Pose{});
    return r->pose;
}

void PhysicsWorld::SetColliderPose(ColliderId id, const Pose& pose) {
    INK_COLLIDER_OR(id, );
    if (!FinitePose(pose)) {
        Log::Error("PhysicsWorld::SetColliderPose: pose is not finite; collider left where it was");
        return;
    }
    Pose next = NormalisedPose(pose);
    // Moving a body's transform flags its colliders too; their offsets rarely change, and rebuilding a
    // body re-enters it into the broadphase. The stored pose is the reference, so slow drift still lands.
    if (r->body != NO_SLOT && NearlySame(r->pose, next)) return;
    r->pose = next;
    ++m_impl->m_poseWrites;
    // A collider with neither its own object nor a place among the parts, such as a disabled one,
    // just keeps the stored pose for its next rebuild or refresh.
    if (r->objectInWorld) {
        r->object->setWorldTransform(m_impl->ColliderWorldTransform(*r));
        r->object->setInterpolationWorldTransform(r->object->getWorldTransform());
        m_impl->TouchAabb(r->object.get());
    } else if (m_impl->IsPart(int(id.index))) {
        m_impl->MovePart(int(id.index));
    }
}

Pose PhysicsWorld::GetColliderWorldPose(ColliderId id) const {
    INK_COLLIDER_OR(id, Pose{});
    return FromBt(m_impl->ColliderWorldTransform(*r));
}

void PhysicsWorld::SetColliderShape(ColliderId id, const ShapeDesc& shape) {
    INK_COLLIDER_OR(id, );
    if (!IsValidShape(shape)) {
        Log::Error("PhysicsWorld::SetColliderShape: shape sizes must be positive and finite; old shape kept");
        return;
    }
    // The old shape lives until nothing in Bullet points at it any more.
    std::unique_ptr<btCollisionShape> old = std::move(r->btShape);
    r->shape = shape;
    r->btShape = MakeTaggedShape(shape, m_impl->m_layers, r->layer);
    m_impl->ColliderChanged(int(id.index), m_impl->IsPart(int(id.index)));
}

bool PhysicsWorld::IsColliderEnabled(ColliderId id) const {
    INK_COLLIDER_OR(id, false);
    return r->enabled;
}

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
    INK_COLLIDER_OR(id, );
    if (r->enabled == enabled) return;
    if (!enabled) m_impl->m_tracker.Purge(id.index);
    bool wasPart = m_impl->IsPart(int(id.index));
    r->enabled = enabled;
    // Example: a body has solid A and trigger T. Disabling A rebuilds the body, which then takes T
    // as its only part and becomes a sensor.
    m_impl->ColliderChanged(int(id.index), wasPart);
}

bool PhysicsWorld::IsColliderTrigger(ColliderId id) const {
    INK_COLLIDER_OR(id, false);
    return r->trigger;
}

void PhysicsWorld::SetColliderTrigger(ColliderId id, bool isTrigger) {
    INK_COLLIDER_OR(id, );
    if (r->trigger == isTrigger) return;
    m_impl->m_tracker.Purge(id.index);
    bool wasPart = m_impl->IsPart(int(id.index));
    r->trigger = isTrigger;
    m_impl->ColliderChanged(int(id.index), wasPart);
}

int PhysicsWorld::GetColliderLayer(ColliderId id) const {
    INK_COLLIDER_OR(id, 0);
    return r->layer;
}

void PhysicsWorld::SetColliderLayer(ColliderId id, int layer) {
    INK_COLLIDER_OR(id, );
    assert(LayerMatrix::IsLayer(layer) && "PhysicsWorld::SetColliderLayer: layers are 0..31");
    if (!LayerMatrix::IsLayer(layer) || r->layer == layer) return;
    r->layer = uint8_t(layer);
    // The layer lives in two places: this tag serves the per-child test inside compounds, while
    // the broadphase group and mask change only when the object is added again, through
    // ColliderChanged.
    r->btShape->setUserIndex(layer);
    m_impl->ColliderChanged(int(id.index), m_impl->IsPart(int(id.index)));
}

PhysicsMaterial PhysicsWorld::GetColliderMaterial(ColliderId id) const {
    INK_COLLIDER_OR(id, PhysicsMaterial{});
    return r->material;
}

void PhysicsWorld::SetColliderMaterial(ColliderId id, const PhysicsMaterial& material) {
    INK_COLLIDER_OR(id, );
    assert(ValidMaterial(material) && "PhysicsWorld::SetColliderMaterial: friction must be >= 0 and bounciness finite");
    if (!ValidMaterial(material)) return;
    if (r->material == material) return;
    r->material = material;
    // Bullet reads friction and bounce from the object, which gets them when it is added again. A
    // part that is not the first also causes the rebuild, though the body's values stay the same.
    m_impl->ColliderChanged(int(id.index), m_impl->IsPart(int(id.index)));
}

#undef INK_COLLIDER_OR

}  // namespace Ink
