/*
 * Implements the body half of PhysicsWorld: the life of a body and access to its pose, motion,
 * mass, drag, constraints, forces and sleep. Calls that take an id first resolve it to a
 * BodyRecord, which keeps the settings as the caller gave them, while the btRigidBody it owns
 * holds what Bullet simulates. Setters update the record, then write to the Bullet body directly
 * or have the Impl derive its values from the record. Slots are recycled through m_freeBodies, and
 * the generation tells a new body from an old one in the same slot. Calls that place a body end
 * with SyncTriggers, because triggers on a body with solid colliders are separate Bullet objects.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Ink {

using namespace PhysicsDetail;

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// An all-zero quaternion is refused as well: it has no direction, and the conversion to a matrix
// would divide by its zero squared length.
bool Finite(const Pose& p) {
    const Quaternion& q = p.rotation;
    return Finite(p.position) && std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
           (q.w != 0.f || q.x != 0.f || q.y != 0.f || q.z != 0.f);
}
bool ValidDrag(float d) { return std::isfinite(d) && d >= 0.f; }
bool ValidMass(float m) { return std::isfinite(m) && m > 0.f; }

}  // namespace

// Declares r in the calling function, so it can appear once per function and not under an unbraced
// if. Void functions pass an empty fallback, which leaves a plain return.
#define INK_BODY_OR(id, fallback)                                                                 \
    BodyRecord* r = m_impl->FindBody(id);                                                         \
    assert(r && "PhysicsWorld: the body id is stale or none; check IsValid before using it");  \
    if (!r) return fallback

// All checks come before a slot is taken, so a refused description changes nothing in the world.
BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
    if (!Finite(desc.pose) || (desc.type == BodyType::Dynamic && !ValidMass(desc.mass)) || !ValidDrag(desc.linearDrag) ||
        !ValidDrag(desc.angularDrag)) {
        Log::Error("PhysicsWorld::CreateBody: pose must be finite, mass > 0 and drag >= 0; body not created");
        return {};
    }
    Impl& w = *m_impl;
    uint32_t slot;
    // The slot freed last is reused first: after freeing 2 and then 5, the next body gets 5. Its
    // generation was already raised by DestroyBody, so ids of the former body do not match.
    if (!w.m_freeBodies.empty()) {
        slot = w.m_freeBodies.back();
        w.m_freeBodies.pop_back();
    } else {
        slot = uint32_t(w.m_bodies.size());
        w.m_bodies.emplace_back();
    }
    BodyRecord& r = w.m_bodies[slot];
    r.alive = true;
    r.type = desc.type;
    // Mass is only checked for dynamic bodies, so a static one may arrive with 0. Storing 1 kg
    // instead leaves a usable mass should it turn dynamic later.
    r.mass = ValidMass(desc.mass) ? desc.mass : 1.f;
    r.linearDrag = desc.linearDrag;
    r.angularDrag = desc.angularDrag;
    r.constraints = desc.constraints;
    r.useGravity = desc.useGravity;
    r.neverSleep = desc.neverSleep;
    r.userId = desc.userId;
    r.compound = std::make_unique<btCompoundShape>(false, 0);
    // There is no motion state, so the pose lives in the body's world transform alone. The
    // compound is held by raw pointer and has to outlive the body.
    btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, r.compound.get());
    // Bullet divides by the squared length when it makes the rotation matrix: no normalising needed.
    info.m_startWorldTransform = ToBt(desc.pose);
    info.m_linearSleepingThreshold = SLEEP_LINEAR;
    info.m_angularSleepingThreshold = SLEEP_ANGULAR;
    r.body = std::make_unique<btRigidBody>(info);
    // The pose is kept exactly as given, since a quaternion turned into a matrix and back need not
    // return the same bits.
    r.writtenPose = desc.pose;
    r.written = true;
    if (r.neverSleep) r.body->forceActivationState(DISABLE_DEACTIVATION);
    w.ApplyDamping(r);
    w.RebuildBody(int(slot));
    return {slot, r.generation};
}

void PhysicsWorld::DestroyBody(BodyId id) {
    INK_BODY_OR(id, );
    Impl& w = *m_impl;
    // The list is taken out of the record because it is needed again after the body has left the
    // world; the clear gives the moved-from vector a defined state.
    std::vector<uint32_t> colliders = std::move(r->colliders);
    r->colliders.clear();
    for (uint32_t c : colliders) {
        ColliderRecord& collider = w.m_colliders[c];
        // The pose changes meaning here from body offset to world pose, so it must be computed
        // while the collider still refers to its body. With an unrotated body at x = 3 and an
        // offset of x = 1, it becomes x = 4.
        collider.pose = FromBt(w.ColliderWorldTransform(collider));
        collider.body = NO_SLOT;
    }
    w.RemoveBodyFromWorld(*r);
    for (uint32_t c : colliders) w.RefreshColliderObject(int(c));
    // Step uses these entries to index m_bodies, so a leftover one would lead it to a dead record.
    std::erase(w.m_bodiesWithTriggers, id.index);
    // The body goes before the compound shape it points to.
    r->body.reset();
    r->compound.reset();
    // CreateBody does not set these fields, so they must be back at their defaults before the slot
    // is reused.
    r->parts.clear();
    r->sensor = false;
    r->shift = btTransform::getIdentity();
    r->shiftInverse = btTransform::getIdentity();
    r->shifted = false;
    r->written = false;
    r->alive = false;
    // Zero means "none", so a counter that wraps from 0xFFFFFFFF continues at 1.
    if (++r->generation == 0) r->generation = 1;
    w.m_freeBodies.push_back(id.index);
}

bool PhysicsWorld::IsValid(BodyId id) const { return m_impl->FindBody(id) != nullptr; }

uint64_t PhysicsWorld::BodyUserId(BodyId id) const {
    INK_BODY_OR(id, 0);
    return r->userId;
}

BodyType PhysicsWorld::GetBodyType(BodyId id) const {
    INK_BODY_OR(id, BodyType::Static);
    return r->type;
}

void PhysicsWorld::SetBodyType(BodyId id, BodyType type) {
    INK_BODY_OR(id, );
    if (r->type == type) return;
    r->type = type;
    btRigidBody* body = r->body.get();
    body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    if (type != BodyType::Dynamic) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    }
    // Bullet derives a kinematic body's velocity from the gap between this pose and the world
    // transform; closing it keeps earlier movement from counting as speed.
    body->setInterpolationWorldTransform(body->getWorldTransform());
    m_impl->RebuildBody(int(id.index));
    // The argument forces activation, which Bullet otherwise skips for kinematic bodies. A
    // never-sleep body keeps its DISABLE_DEACTIVATION state through this.
    if (type != BodyType::Static) body->activate(true);
    m_impl->SyncTriggers(*r);
}

Pose PhysicsWorld::GetPose(BodyId id) const {
    INK_BODY_OR(id, Pose{});
    // Bullet's transform sits at the centre of mass, which a lone offset solid collider moves away
    // from the body origin, so it cannot be returned directly.
    return m_impl->OriginPose(*r);
}

void PhysicsWorld::SetPose(BodyId id, const Pose& pose) {
    INK_BODY_OR(id, );
    if (!Finite(pose)) {
        Log::Error("PhysicsWorld::SetPose: pose is not finite; body left where it was");
        return;
    }
    btRigidBody* body = r->body.get();
    ++m_impl->m_poseWrites;
    const btTransform& t = m_impl->PlaceObject(*r, pose);
    // Matching interpolation pose: a kinematic body must not read the jump as velocity.
    body->setInterpolationWorldTransform(t);
    // The world-space inertia depends on the rotation; without this, an impulse applied before the
    // next step would use the old orientation.
    body->updateInertiaTensor();
    if (r->type != BodyType::Static) body->activate(true);
    if (body->isInWorld()) m_impl->TouchAabb(body);
    m_impl->SyncTriggers(*r);
}

// The velocity follows from the distance covered: 0.1 m in a step of 0.02 s gives 5 m/s. Of
// several calls before one step, the last pose counts.
void PhysicsWorld::MoveKinematic(BodyId id, const Pose& pose) {
    INK_BODY_OR(id, );
    if (r->type != BodyType::Kinematic) return SetPose(id, pose);
    if (!Finite(pose)) {
        Log::Error("PhysicsWorld::MoveKinematic: pose is not finite; body left where it was");
        return;
    }
    btRigidBody* body = r->body.get();
    // The interpolation pose stays at the last step's, so the step derives the velocity from the move.
    ++m_impl->m_poseWrites;
    m_impl->PlaceObject(*r, pose);
    body->activate(true);
    if (body->isInWorld()) m_impl->TouchAabb(body);
    m_impl->SyncTriggers(*r);
}

Vector3 PhysicsWorld::GetVelocity(BodyId id) const {
    INK_BODY_OR(id, Vector3(0.f));
    return FromBt(r->body->getLinearVelocity());
}

void PhysicsWorld::SetVelocity(BodyId id, const Vector3& velocity) {
    INK_BODY_OR(id, );
    if (r->type != BodyType::Dynamic || !Finite(velocity)) return;
    // Bullet does not apply the factor when a velocity is set. With Y frozen the factor is (1, 0,
    // 1), so (3, 2, 0) becomes (3, 0, 0).
    r->body->setLinearVelocity(ToBt(velocity) * r->body->getLinearFactor());
    r->body->activate(true);
}

Vector3 PhysicsWorld::GetAngularVelocity(BodyId id) const {
    INK_BODY_OR(id, Vector3(0.f));
    return FromBt(r->body->getAngularVelocity());
}

void PhysicsWorld::SetAngularVelocity(BodyId id, const Vector3& angularVelocity) {
    INK_BODY_OR(id, );
    if (r->type != BodyType::Dynamic || !Finite(angularVelocity)) return;
    r->body->setAngularVelocity(ToBt(angularVelocity) * r->body->getAngularFactor());
    r->body->activate(true);
}

float PhysicsWorld::GetMass(BodyId id) const {
    INK_BODY_OR(id, 0.f);
    return r->mass;
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
    INK_BODY_OR(id, );
    assert(ValidMass(mass) && "PhysicsWorld::SetMass: mass must be a positive number of kg");
    if (!ValidMass(mass)) return;
    r->mass = mass;
    m_impl->ApplyMassProps(*r);
}

float PhysicsWorld::GetLinearDrag(BodyId id) const {
    INK_BODY_OR(id, 0.f);
    return r->linearDrag;
}

void PhysicsWorld::SetLinearDrag(BodyId id, float drag) {
    INK_BODY_OR(id, );
    assert(ValidDrag(drag) && "PhysicsWorld::SetLinearDrag: drag must be >= 0");
    if (!ValidDrag(drag)) return;
    r->linearDrag = drag;
    // The record keeps drag per second, but its effect depends on the step length, so Step repeats
    // this when dt changes. Drag 2 at 0.02 s leaves 0.96 of the speed after each step.
    m_impl->ApplyDamping(*r);
}

float PhysicsWorld::GetAngularDrag(BodyId id) const {
    INK_BODY_OR(id, 0.f);
    return r->angularDrag;
}

void PhysicsWorld::SetAngularDrag(BodyId id, float drag) {
    INK_BODY_OR(id, );
    assert(ValidDrag(drag) && "PhysicsWorld::SetAngularDrag: drag must be >= 0");
    if (!ValidDrag(drag)) return;
    r->angularDrag = drag;
    m_impl->ApplyDamping(*r);
}

BodyConstraints PhysicsWorld::GetConstraints(BodyId id) const {
    INK_BODY_OR(id, BodyConstraints::None);
    return r->constraints;
}

void PhysicsWorld::SetConstraints(BodyId id, BodyConstraints constraints) {
    INK_BODY_OR(id, );
    r->constraints = constraints;
    // Must come before the lines below, which read the new factors. Those factors limit later
    // pushes only, so speed already present on a frozen axis has to be removed by hand.
    m_impl->ApplyMassProps(*r);
    btRigidBody* body = r->body.get();
    body->setLinearVelocity(body->getLinearVelocity() * body->getLinearFactor());
    body->setAngularVelocity(body->getAngularVelocity() * body->getAngularFactor());
}

bool PhysicsWorld::GetUseGravity(BodyId id) const {
    INK_BODY_OR(id, false);
    return r->useGravity;
}

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
    INK_BODY_OR(id, );
    r->useGravity = useGravity;
    // The flag stops the world from handing its gravity to the body later on; setGravity below
    // changes the value in force now. Both are needed.
    int flags = r->body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    r->body->setFlags(flags | (useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY));
    r->body->setGravity(useGravity ? m_impl->m_world->getGravity() : btVector3(0, 0, 0));
    // A sleeping body would otherwise stay hanging after gravity is turned on.
    if (r->type == BodyType::Dynamic) r->body->activate(true);
}

void PhysicsWorld::AddForce(BodyId id, const Vector3& force, ForceMode mode) {
    INK_BODY_OR(id, );
    if (r->type != BodyType::Dynamic || !Finite(force)) return;
    btRigidBody* body = r->body.get();
    btVector3 f = ToBt(force);
    switch (mode) {
    case ForceMode::Force: body->applyCentralForce(f); break;
    // Bullet divides by the mass again, so it cancels out: 2 m/s² on 3 kg is applied as 6 N.
    case ForceMode::Acceleration: body->applyCentralForce(f * r->mass); break;
    case ForceMode::Impulse: body->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor()); break;
    }
    body->activate(true);
}

void PhysicsWorld::AddForceAtPosition(BodyId id, const Vector3& force, const Vector3& point, ForceMode mode) {
    INK_BODY_OR(id, );
    if (r->type != BodyType::Dynamic || !Finite(force) || !Finite(point)) return;
    btRigidBody* body = r->body.get();
    btVector3 f = ToBt(force);
    // Bullet expects the point relative to the centre of mass, in world axes: point (1, 2, 0) with
    // the centre at (1, 0, 0) gives (0, 2, 0).
    btVector3 arm = ToBt(point) - body->getWorldTransform().getOrigin();
    bool continuous = mode == ForceMode::Force || mode == ForceMode::Acceleration;
    // Scaling by mass makes the centre's motion independent of it: a change of 3 m/s on 2 kg
    // becomes an impulse of 6 N·s. The spin still depends on the inertia.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= r->mass;
    if (continuous) body->applyForce(f, arm);
    else body->applyImpulse(f, arm);
    body->activate(true);
}

void PhysicsWorld::AddTorque(BodyId id, const Vector3& torque, ForceMode mode) {
    INK_BODY_OR(id, );
    if (r->type != BodyType::Dynamic || !Finite(torque)) return;
    btRigidBody* body = r->body.get();
    btVector3 t = ToBt(torque);
    // Multiplies by the world inertia tensor, of which Bullet keeps the inverse diagonal in body
    // axes: rotate in, divide, rotate back. A zero entry means no rotation about that axis and
    // yields 0 instead of a division by zero; inverse (0.5, 0.25, 0) turns local (1, 1, 1) into
    // (2, 4, 0).
    auto worldInertiaTimes = [body](const btVector3& v) {
        const btMatrix3x3& basis = body->getWorldTransform().getBasis();
        btVector3 inverse = body->getInvInertiaDiagLocal();
        btVector3 local = basis.transpose() * v;
        for (int i = 0; i < 3; ++i) local[i] = inverse[i] > 0.f ? local[i] / inverse[i] : 0.f;
        return basis * local;
    };
    switch (mode) {
    case ForceMode::Force: body->applyTorque(t); break;
    case ForceMode::Acceleration: body->applyTorque(worldInertiaTimes(t)); break;
    case ForceMode::Impulse: body->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor()); break;
    }
    body->activate(true);
}

void PhysicsWorld::Sleep(BodyId id) {
    INK_BODY_OR(id, );
    if (r->type == BodyType::Static || r->neverSleep) return;
    if (r->type == BodyType::Dynamic) {
        r->body->setLinearVelocity(btVector3(0, 0, 0));
        r->body->setAngularVelocity(btVector3(0, 0, 0));
    }
    // Asleep, its bounds are no longer refreshed by the step: bring them up to date first.
    m_impl->FreshenAabbs();
    r->body->forceActivationState(ISLAND_SLEEPING);
    m_impl->SyncTriggers(*r);
}

void PhysicsWorld::WakeUp(BodyId id) {
    INK_BODY_OR(id, );
    if (r->type == BodyType::Static) return;
    r->body->activate(true);
    m_impl->SyncTriggers(*r);
}

bool PhysicsWorld::GetNeverSleep(BodyId id) const {
    INK_BODY_OR(id, false);
    return r->neverSleep;
}

void PhysicsWorld::SetNeverSleep(BodyId id, bool neverSleep) {
    INK_BODY_OR(id, );
    if (r->neverSleep == neverSleep) return;
    r->neverSleep = neverSleep;
    // Has to be the forcing call, because setActivationState refuses to leave
    // DISABLE_DEACTIVATION.
    r->body->forceActivationState(neverSleep ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    // Restarts the stillness timer, so time gathered earlier does not send the body to sleep
    // early.
    r->body->setDeactivationTime(0.f);
    m_impl->SyncTriggers(*r);
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
    INK_BODY_OR(id, false);
    // Bullet marks static bodies as ISLAND_SLEEPING when they are added to the world, hence the
    // type check. A body that merely wants to deactivate still counts as awake.
    return r->type != BodyType::Static && r->body->getActivationState() == ISLAND_SLEEPING;
}

#undef INK_BODY_OR

}  // namespace Ink
