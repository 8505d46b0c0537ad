/*
 * Keeps Bullet's objects in step with the body and collider records. A body's enabled solid
 * colliders become the parts of its rigid body; triggers beside them get collision objects of
 * their own, while a body whose enabled colliders are all triggers becomes a sensor made of them.
 * Collider changes enter through ColliderChanged, which picks a full rebuild or a refresh of one
 * object, and offset changes through MovePart. Bullet's transform may be displaced from the body's
 * origin by a stored shift. User indices on the Bullet objects lead back to the slots and feed the
 * pair filter.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include "engine/physics/BulletPairAlgorithms.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>

namespace Ink::PhysicsDetail {
namespace {

// Bullet only filters whole objects; children of one compound may sit on different layers, so the
// per-child test runs in Bullet's compound callbacks. Each collider shape carries the owning
// world's layer matrix (user pointer) and its layer (user index); shapes without one always collide.
bool ChildShapesCollide(const btCollisionShape* a, const btCollisionShape* b) {
    const void* matrix = a->getUserPointer();
    if (!matrix || matrix != b->getUserPointer()) return true;
    return static_cast<const LayerMatrix*>(matrix)->Collides(a->getUserIndex(), b->getUserIndex());
}

// Mass-normalised inertia for bodies without solid colliders (a 0.5 m solid sphere).
constexpr float FALLBACK_INERTIA = 0.1f;

// Layers 0 and 3 give 1 | 8 = 9. With several parts this is only a coarse filter: the body passes
// if one layer could match, and ChildShapesCollide then settles each child pair.
int GroupOfParts(const std::vector<ColliderRecord>& colliders, const std::vector<uint32_t>& parts) {
    uint32_t group = 0;
    for (uint32_t c : parts) group |= 1u << colliders[c].layer;
    return int(group);
}

int MaskOfParts(const std::vector<ColliderRecord>& colliders, const std::vector<uint32_t>& parts,
                const LayerMatrix& layers) {
    uint32_t mask = 0;
    for (uint32_t c : parts) mask |= layers.Row(colliders[c].layer);
    return int(mask);
}

// A compound takes the material of its first part.
void ApplyMaterial(btCollisionObject* object, const PhysicsMaterial& m, int flags) {
    object->setFriction(m.friction);
    object->setRestitution(m.bounciness);
    // One int carries the filter flags and both combine modes, two bits per mode, so writing one
    // of them means writing all three. ModeOf shifts the same way and masks with 3.
    object->setUserIndex3(flags | int(m.frictionCombine) << FRICTION_MODE_SHIFT | int(m.bounceCombine) << BOUNCE_MODE_SHIFT);
}

CombineMode ModeOf(const btCollisionObject* object, int shift) { return CombineMode(object->getUserIndex3() >> shift & 3); }

btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return CombineMaterial(a->getFriction(), ModeOf(a, FRICTION_MODE_SHIFT), b->getFriction(), ModeOf(b, FRICTION_MODE_SHIFT));
}

btScalar CombinedBounce(const btCollisionObject* a, const btCollisionObject* b) {
    return CombineMaterial(a->getRestitution(), ModeOf(a, BOUNCE_MODE_SHIFT), b->getRestitution(),
                           ModeOf(b, BOUNCE_MODE_SHIFT));
}

// Kinematic and static bodies without parts have nothing to simulate and stay out of the world.
bool Simulated(const BodyRecord& record) { return record.type == BodyType::Dynamic || !record.parts.empty(); }

bool IsIdentity(const Pose& p) {
    return p.position == Vector3(0.f) && p.rotation == Quaternion(1.f, 0.f, 0.f, 0.f);
}

}  // namespace

bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0)
        return false;
    const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    // A rigid body and the trigger objects of the same body share the body slot here, so they
    // never pair with each other. NO_SLOT, carried by colliders without a body, does not count as
    // a match.
    if (oa->getUserIndex() != NO_SLOT && oa->getUserIndex() == ob->getUserIndex()) return false;
    constexpr int FLAGS = OBJECT_MOVABLE | OBJECT_DYNAMIC | OBJECT_TRIGGER;
    int fa = oa->getUserIndex3() & FLAGS, fb = ob->getUserIndex3() & FLAGS;
    // Two fixed objects never pair, not even when one is a trigger. A trigger on a kinematic body
    // against a fixed solid does get through, since one side is movable and one is a trigger.
    if (((fa | fb) & OBJECT_MOVABLE) == 0) return false;
    // Solid pairs matter only when something is dynamic; kinematic and static never push each other.
    if (((fa | fb) & OBJECT_TRIGGER) == 0 && ((fa | fb) & OBJECT_DYNAMIC) == 0) return false;
    return true;
}

}  // namespace Ink::PhysicsDetail

namespace Ink {

using namespace PhysicsDetail;

// The mode with the larger enumerator value governs both sides, so the order of CombineMode is
// part of the behaviour. Values 0.4 and 0.6 give 0.5 under Average and 0.24 under Multiply.
float CombineMaterial(float a, CombineMode modeA, float b, CombineMode modeB) {
    switch (std::max(modeA, modeB)) {
    case CombineMode::Average: return (a + b) * 0.5f;
    case CombineMode::Minimum: return std::min(a, b);
    case CombineMode::Multiply: return a * b;
    case CombineMode::Maximum: return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

// Bullet turns to the heap when a pool is full, so 512 sets how much is reserved up front and is
// not a limit.
btDefaultCollisionConstructionInfo PhysicsWorld::Impl::PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

PhysicsWorld::Impl::Impl() {
    RegisterPairAlgorithms(m_dispatcher);
    // These four hooks are globals shared by every world in the process. That works because each
    // world installs the same functions, and they take what they need from the shapes and objects
    // passed in.
    gCompoundChildShapePairCallback = ChildShapesCollide;
    gCompoundCompoundChildShapePairCallback = ChildShapesCollide;
    gCalculateCombinedFrictionCallback = CombinedFriction;
    gCalculateCombinedRestitutionCallback = CombinedBounce;
    m_world = std::make_unique<btDiscreteDynamicsWorld>(&m_dispatcher, &m_broadphase, &m_solver, &m_config);
    m_world->setGravity(btVector3(0.f, -9.81f, 0.f));
    m_world->getSolverInfo().m_numIterations = PhysicsWorld::DEFAULT_SOLVER_ITERATIONS;
    m_broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&m_filter);
    // Static and sleeping objects get their bounds refreshed when we move them; see Step.
    m_world->setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
    btCollisionObjectArray& objects = m_world->getCollisionObjectArray();
    // Runs backwards, because Bullet's removal shrinks the array and moves its last entry into the
    // gap. Emptying the world first releases the broadphase proxies while the objects and shapes
    // still exist.
    for (int i = objects.size() - 1; i >= 0; --i) m_world->removeCollisionObject(objects[i]);
    m_world.reset();
}

BodyRecord* PhysicsWorld::Impl::FindBody(BodyId id) {
    return const_cast<BodyRecord*>(static_cast<const Impl*>(this)->FindBody(id));
}

const BodyRecord* PhysicsWorld::Impl::FindBody(BodyId id) const {
    if (id.IsNone() || id.index >= m_bodies.size()) return nullptr;
    const BodyRecord& r = m_bodies[id.index];
    return r.alive && r.generation == id.generation ? &r : nullptr;
}

ColliderRecord* PhysicsWorld::Impl::FindCollider(ColliderId id) {
    return const_cast<ColliderRecord*>(static_cast<const Impl*>(this)->FindCollider(id));
}

// An index inside the array is not enough: the slot may be free or reused, which alive and
// generation rule out. The pointer goes stale when m_colliders grows.
const ColliderRecord* PhysicsWorld::Impl::FindCollider(ColliderId id) const {
    if (id.IsNone() || id.index >= m_colliders.size()) return nullptr;
    const ColliderRecord& r = m_colliders[id.index];
    return r.alive && r.generation == id.generation ? &r : nullptr;
}

BodyId PhysicsWorld::Impl::BodyIdOf(int slot) const {
    return slot == NO_SLOT ? BodyId{} : BodyId{uint32_t(slot), m_bodies[size_t(slot)].generation};
}

ColliderId PhysicsWorld::Impl::ColliderIdOf(int slot) const {
    return slot == NO_SLOT ? ColliderId{} : ColliderId{uint32_t(slot), m_colliders[size_t(slot)].generation};
}

// A collider's own object names it in the second user index; rigid bodies leave that at NO_SLOT
// and need the child number. In a compound with parts {4, 7, 9}, child 1 gives collider 7 and
// child 3 gives NO_SLOT. Without a compound the first part is used, whatever the child number.
int PhysicsWorld::Impl::ResolveCollider(const btCollisionObject* object, int child) const {
    if (object->getUserIndex2() != NO_SLOT) return object->getUserIndex2();
    int bodySlot = object->getUserIndex();
    if (bodySlot == NO_SLOT) return NO_SLOT;
    const BodyRecord& body = m_bodies[size_t(bodySlot)];
    if (!body.compound) return body.parts.empty() ? NO_SLOT : int(body.parts[0]);
    return child >= 0 && size_t(child) < body.parts.size() ? int(body.parts[size_t(child)]) : NO_SLOT;
}

bool PhysicsWorld::Impl::IsMovable(int bodySlot) const {
    return bodySlot != NO_SLOT && m_bodies[size_t(bodySlot)].type != BodyType::Static;
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodyRecord& record) {
    if (record.body->isInWorld()) m_world->removeRigidBody(record.body.get());
}

// The body must be out of the world when this runs: Bullet copies group and mask into the
// broadphase proxy on adding, so new layers take hold only through a fresh add.
void PhysicsWorld::Impl::AddBodyToWorld(int bodySlot) {
    BodyRecord& record = m_bodies[size_t(bodySlot)];
    btRigidBody* body = record.body.get();
    int flags = 0;
    if (record.type != BodyType::Static) flags |= OBJECT_MOVABLE;
    if (record.type == BodyType::Dynamic) flags |= OBJECT_DYNAMIC;
    if (record.sensor) flags |= OBJECT_TRIGGER;
    body->setUserIndex(bodySlot);
    body->setUserIndex2(NO_SLOT);
    ApplyMaterial(body, record.parts.empty() ? PhysicsMaterial{} : m_colliders[record.parts[0]].material, flags);
    int collisionFlags = body->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body->setCollisionFlags(collisionFlags | (record.sensor ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // Set before adding, because addRigidBody gives a dynamic body the world's gravity unless this
    // flag is present. The setGravity call afterwards removes a pull left from when gravity was
    // on.
    body->setFlags((body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY) | (record.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY));
    // A dynamic body without parts enters with group and mask 0: it moves but overlaps nothing.
    m_world->addRigidBody(body, GroupOfParts(m_colliders, record.parts), MaskOfParts(m_colliders, record.parts, m_layers));
    if (!record.useGravity) body->setGravity(btVector3(0, 0, 0));
}

void PhysicsWorld::Impl::ApplyMassProps(BodyRecord& record) {
    btRigidBody* body = record.body.get();
    if (record.type != BodyType::Dynamic) {
        body->setMassProps(0.f, btVector3(0, 0, 0));
        // setMassProps marks every massless body static; kinematic ones must stay kinematic only.
        int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setCollisionFlags(flags | (record.type == BodyType::Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                                            : btCollisionObject::CF_STATIC_OBJECT));
    } else {
        btVector3 inertia(0, 0, 0);
        // A sensor body keeps the inertia it had before it had a shape: triggers do not weigh.
        if (!record.parts.empty() && !record.sensor) body->getCollisionShape()->calculateLocalInertia(record.mass, inertia);
        // The negated test also catches NaN. At mass 2 a missing axis becomes 0.1 * 2 = 0.2; left
        // at zero, Bullet would treat it as an axis that cannot turn.
        for (int i = 0; i < 3; ++i)
            if (!(inertia[i] > 0.f)) inertia[i] = FALLBACK_INERTIA * record.mass;
        body->setMassProps(record.mass, inertia);
    }
    auto factor = [&](BodyConstraints x, BodyConstraints y, BodyConstraints z) {
        return btVector3(HasConstraint(record.constraints, x) ? 0.f : 1.f, HasConstraint(record.constraints, y) ? 0.f : 1.f,
                         HasConstraint(record.constraints, z) ? 0.f : 1.f);
    };
    body->setLinearFactor(factor(BodyConstraints::FreezePositionX, BodyConstraints::FreezePositionY,
                                 BodyConstraints::FreezePositionZ));
    body->setAngularFactor(factor(BodyConstraints::FreezeRotationX, BodyConstraints::FreezeRotationY,
                                  BodyConstraints::FreezeRotationZ));
    body->updateInertiaTensor();
}

void PhysicsWorld::Impl::ApplyDamping(BodyRecord& record) {
    // Bullet scales velocity by (1 − d)^dt per step; choose d so that one step scales by 1 − drag·dt.
    auto toDamping = [this](float drag) {
        // With a step of 0.02 and drag 5, keep is 0.9 and the damping 1 - 0.9^50, about 0.995;
        // Bullet raises the remainder to 0.02 and gets 0.9 back. A drag of 50 or more gives keep 0
        // and stops the motion in one step. A new step length needs new damping.
        double keep = std::max(0.0, 1.0 - double(drag) * double(m_stepDt));
        return float(1.0 - std::pow(keep, 1.0 / double(m_stepDt)));
    };
    record.body->setDamping(toDamping(record.linearDrag), toDamping(record.angularDrag));
}

// Recomputes what follows from the collider list: parts, sensor state, shift, shape, mass and
// filter bits. The body leaves the world first, so that no pairs are held for a shape being
// swapped, and comes back only if there is something to simulate.
void PhysicsWorld::Impl::RebuildBody(int bodySlot) {
    BodyRecord& record = m_bodies[size_t(bodySlot)];
    RemoveBodyFromWorld(record);
    record.parts.clear();
    for (uint32_t c : record.colliders)
        if (m_colliders[c].enabled && !m_colliders[c].trigger) record.parts.push_back(c);
    record.sensor = false;
    if (record.parts.empty()) {
        for (uint32_t c : record.colliders)
            if (m_colliders[c].enabled) record.parts.push_back(c);
        record.sensor = !record.parts.empty();
    }
    // One part gives its shape directly: the Bullet object sits at the part's pose, so a dynamic body
    // turns about that part's centre. A dynamic sensor keeps its origin as centre of mass (triggers
    // do not weigh), so it needs a compound when its part is offset.
    bool direct = record.parts.size() == 1 && (record.type != BodyType::Dynamic || !record.sensor ||
                                               IsIdentity(m_colliders[record.parts[0]].pose));
    SetShift(record, direct ? m_colliders[record.parts[0]].pose : Pose{});
    std::unique_ptr<btCompoundShape> compound;
    if (direct) {
        record.body->setCollisionShape(m_colliders[record.parts[0]].btShape.get());
    } else {
        compound = std::make_unique<btCompoundShape>(false, int(record.parts.size()));
        // Children are added in the order of parts; ResolveCollider and MovePart depend on the two
        // indices matching.
        for (uint32_t c : record.parts) compound->addChildShape(ToBt(m_colliders[c].pose), m_colliders[c].btShape.get());
        record.body->setCollisionShape(compound.get());
    }
    // Only now is the previous compound freed, after the body has been given its new shape.
    record.compound = std::move(compound);
    ApplyMassProps(record);
    if (Simulated(record)) AddBodyToWorld(bodySlot);
    // A change of sensor state moves triggers between being parts and having their own objects.
    // When a first solid joins a body made of triggers, the triggers get their objects here.
    for (uint32_t c : record.colliders) RefreshColliderObject(int(c));
}

// Answers from the parts of the last rebuild, not from the current enabled and trigger flags, so a
// collider just switched off still counts as a part until the body is rebuilt.
bool PhysicsWorld::Impl::IsPart(int colliderSlot) const {
    const ColliderRecord& collider = m_colliders[size_t(colliderSlot)];
    if (collider.body == NO_SLOT) return false;
    const std::vector<uint32_t>& parts = m_bodies[size_t(collider.body)].parts;
    return std::find(parts.begin(), parts.end(), uint32_t(colliderSlot)) != parts.end();
}

void PhysicsWorld::Impl::ColliderChanged(int colliderSlot, bool wasPart) {
    const ColliderRecord& collider = m_colliders[size_t(colliderSlot)];
    if (collider.body == NO_SLOT) return RefreshColliderObject(colliderSlot);
    const BodyRecord& body = m_bodies[size_t(collider.body)];
    // An enabled trigger joins if the body is a sensor or has no parts yet. Beside a solid it does
    // not, and the body stays in the broadphase untouched while just the trigger's object is
    // refreshed.
    bool joins = collider.enabled && (!collider.trigger || body.sensor || body.parts.empty());
    if (wasPart || joins) RebuildBody(collider.body);
    else RefreshColliderObject(colliderSlot);
}

void PhysicsWorld::Impl::MovePart(int colliderSlot) {
    const ColliderRecord& collider = m_colliders[size_t(colliderSlot)];
    BodyRecord& record = m_bodies[size_t(collider.body)];
    auto child = std::find(record.parts.begin(), record.parts.end(), uint32_t(colliderSlot));
    if (child == record.parts.end()) return RebuildBody(collider.body);
    if (!record.compound) {
        // The only part: its new offset is a new shift, with no re-entry into the broadphase.
        if (record.type == BodyType::Dynamic && record.sensor && !IsIdentity(collider.pose)) return RebuildBody(collider.body);
        SetShift(record, collider.pose);
        record.body->updateInertiaTensor();
        if (record.body->isInWorld()) TouchAabb(record.body.get());
        return;
    }
    record.compound->updateChildTransform(int(child - record.parts.begin()), ToBt(collider.pose), true);
    // A compound's inertia depends on where its children are, so a moved child means new mass
    // properties.
    if (record.type == BodyType::Dynamic) ApplyMassProps(record);
    if (record.body->isInWorld()) TouchAabb(record.body.get());
}

btTransform PhysicsWorld::Impl::ColliderWorldTransform(const ColliderRecord& record) const {
    if (record.body == NO_SLOT) return ToBt(record.pose);
    return OriginTransform(m_bodies[size_t(record.body)]) * ToBt(record.pose);
}

// With a shift of (0, 1, 0) and no rotation, an object at (5, 3, 0) has its origin at (5, 2, 0).
// ObjectTransform goes the other way.
btTransform PhysicsWorld::Impl::OriginTransform(const BodyRecord& record) const {
    const btTransform& object = record.body->getWorldTransform();
    return record.shifted ? object * record.shiftInverse : object;
}

btTransform PhysicsWorld::Impl::ObjectTransform(const BodyRecord& record, const btTransform& origin) const {
    return record.shifted ? origin * record.shift : origin;
}

// While written is set, the caller's pose comes back exactly, free of the rounding from a trip
// through Bullet's transform and the shift.
Pose PhysicsWorld::Impl::OriginPose(const BodyRecord& record) const {
    return record.written ? record.writtenPose : FromBt(OriginTransform(record));
}

const btTransform& PhysicsWorld::Impl::PlaceObject(BodyRecord& record, const Pose& pose) {
    record.writtenPose = pose;
    record.written = true;
    record.body->setWorldTransform(ObjectTransform(record, ToBt(pose)));
    return record.body->getWorldTransform();
}

// Changes where the Bullet object sits within the body while the body's origin stays put in the
// world.
void PhysicsWorld::Impl::SetShift(BodyRecord& record, const Pose& shift) {
    bool shifted = !IsIdentity(shift);
    btTransform next = ToBt(shift);
    if (shifted == record.shifted && (!shifted || next == record.shift)) return;
    btRigidBody* body = record.body.get();
    // Origin and interpolation must be worked out with the old shift, before the fields below are
    // overwritten.
    btTransform origin = record.written ? ToBt(record.writtenPose) : OriginTransform(record);
    btTransform interpolation = record.shifted ? body->getInterpolationWorldTransform() * record.shiftInverse
                                               : body->getInterpolationWorldTransform();
    btVector3 oldCentre = body->getWorldTransform().getOrigin();
    record.shift = next;
    record.shiftInverse = next.inverse();
    record.shifted = shifted;
    body->setWorldTransform(ObjectTransform(record, origin));
    body->setInterpolationWorldTransform(ObjectTransform(record, interpolation));
    // The centre of mass moved within the body: its velocity is that of the body's point now there.
    if (record.type == BodyType::Dynamic) {
        btVector3 moved = body->getWorldTransform().getOrigin() - oldCentre;
        // A spin of (0, 0, 2) and a centre moved by (1, 0, 0) add (0, 2, 0) to the linear
        // velocity.
        body->setLinearVelocity(body->getLinearVelocity() + body->getAngularVelocity().cross(moved));
    }
}

// Keeps the object allocated for later use. The body's entry in the trigger list is not updated
// here; callers do that once the record is settled.
void PhysicsWorld::Impl::RemoveColliderObject(ColliderRecord& record) {
    if (record.objectInWorld) m_world->removeCollisionObject(record.object.get());
    record.objectInWorld = false;
}

void PhysicsWorld::Impl::RefreshColliderObject(int colliderSlot) {
    ColliderRecord& record = m_colliders[size_t(colliderSlot)];
    RemoveColliderObject(record);
    // An enabled solid on a body, or a trigger on a sensor body, is covered by the rigid body and
    // needs no object of its own.
    bool standalone = record.body == NO_SLOT || (record.trigger && !m_bodies[size_t(record.body)].sensor);
    if (!record.enabled || !standalone) {
        if (record.body != NO_SLOT) UpdateTriggerList(record.body);
        return;
    }
    if (!record.object) record.object = std::make_unique<btCollisionObject>();
    btCollisionObject* object = record.object.get();
    bool movable = IsMovable(record.body);
    int flags = record.trigger ? OBJECT_TRIGGER : 0;
    if (movable) flags |= OBJECT_MOVABLE;
    int collisionFlags = movable ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (record.trigger) collisionFlags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(collisionFlags);
    object->setCollisionShape(record.btShape.get());
    object->setWorldTransform(ColliderWorldTransform(record));
    object->setInterpolationWorldTransform(object->getWorldTransform());
    object->setUserIndex(record.body);
    object->setUserIndex2(colliderSlot);
    ApplyMaterial(object, record.material, flags);
    // The flags and user indices that the pair filter reads have to be in place by now, since
    // adding can start pairing.
    m_world->addCollisionObject(object, int(1u << record.layer), int(m_layers.Row(record.layer)));
    // Static objects sleep so that pairs with sleeping bodies are skipped, as Bullet does for static bodies.
    bool asleep = !movable || m_bodies[size_t(record.body)].body->getActivationState() == ISLAND_SLEEPING;
    object->forceActivationState(asleep ? ISLAND_SLEEPING : ACTIVE_TAG);
    record.objectInWorld = true;
    if (record.body != NO_SLOT) UpdateTriggerList(record.body);
}

void PhysicsWorld::Impl::SyncTriggers(const BodyRecord& record) {
    // Most bodies have no trigger objects of their own: their pose is not worth computing.
    btTransform pose;
    bool posed = false;
    int state = record.body->getActivationState();
    for (uint32_t c : record.colliders) {
        ColliderRecord& collider = m_colliders[c];
        if (!collider.objectInWorld) continue;
        if (!posed) {
            pose = OriginTransform(record);
            posed = true;
        }
        collider.object->setWorldTransform(pose * ToBt(collider.pose));
        // Comes before TouchAabb, which picks its path by whether the object is active.
        collider.object->forceActivationState(state == ISLAND_SLEEPING ? ISLAND_SLEEPING : ACTIVE_TAG);
        TouchAabb(collider.object.get());
    }
}

void PhysicsWorld::Impl::TouchAabb(btCollisionObject* object) {
    // Bullet's updateAabbs skips inactive objects because forced updates are off, so those are
    // refreshed at once. Active ones wait for a single pass over the world in FreshenAabbs.
    if (!object->isActive()) m_world->updateSingleAabb(object);
    else m_aabbsStale = true;
}

void PhysicsWorld::Impl::FreshenAabbs() const {
    if (!m_aabbsStale) return;
    m_world->updateAabbs();
    m_aabbsStale = false;
}

// Groups and masks are copied at the time of adding, so a changed layer matrix reaches the
// broadphase only by adding the objects again. Parts do not depend on the matrix, so no body is
// rebuilt.
void PhysicsWorld::Impl::RefilterAll() {
    for (size_t b = 0; b < m_bodies.size(); ++b)
        if (m_bodies[b].alive) {
            RemoveBodyFromWorld(m_bodies[b]);
            if (Simulated(m_bodies[b])) AddBodyToWorld(int(b));
        }
    for (size_t c = 0; c < m_colliders.size(); ++c)
        if (m_colliders[c].alive) RefreshColliderObject(int(c));
}

// A collider on a body has an object in the world only as a trigger, so one such object puts the
// body on the list. The list stays sorted and without duplicates: in {2, 5, 9}, slot 7 goes before
// 9.
void PhysicsWorld::Impl::UpdateTriggerList(int bodySlot) {
    const BodyRecord& record = m_bodies[size_t(bodySlot)];
    bool hasTrigger = std::any_of(record.colliders.begin(), record.colliders.end(),
                                  [this](uint32_t c) { return m_colliders[c].objectInWorld; });
    auto it = std::lower_bound(m_bodiesWithTriggers.begin(), m_bodiesWithTriggers.end(), uint32_t(bodySlot));
    bool listed = it != m_bodiesWithTriggers.end() && *it == uint32_t(bodySlot);
    if (hasTrigger && !listed) m_bodiesWithTriggers.insert(it, uint32_t(bodySlot));
    if (!hasTrigger && listed) m_bodiesWithTriggers.erase(it);
}

}  // namespace Ink
