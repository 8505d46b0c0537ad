#pragma once
// Internal state of PhysicsWorld: the Bullet world and the records behind body and collider ids.
// Bullet collision objects carry, in their user indices, the owning body slot (userIndex), the
// collider slot for standalone collider objects (userIndex2) and the ObjectFlags with the material
// combine modes (userIndex3), so filters, material combining and event collection never look
// anything up by pointer. Each body is one Bullet object: its solid colliders form its shape, or,
// when it has none, its triggers do and the body itself is the trigger. Only triggers on a body
// that also has solids need objects of their own.
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsWorld.h"

#include <memory>
#include <vector>

namespace Ink::PhysicsDetail {

inline constexpr int NO_SLOT = -1;
// Below Bullet's defaults (0.8 m/s, 1 rad/s), which would stop slowly rolling bodies.
inline constexpr float SLEEP_LINEAR = 0.1f;
inline constexpr float SLEEP_ANGULAR = 0.1f;

enum ObjectFlags : int {
    OBJECT_MOVABLE = 1,  // belongs to a dynamic or kinematic body
    OBJECT_DYNAMIC = 2,
    OBJECT_TRIGGER = 4,
};
// Bits of userIndex3 above the flags: the friction and the bounce combine modes.
inline constexpr int FRICTION_MODE_SHIFT = 8;
inline constexpr int BOUNCE_MODE_SHIFT = 10;

struct BodyRecord {
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;  // null while the body uses one collider's shape directly
    std::vector<uint32_t> colliders;            // attached colliders in attach order
    // The colliders whose shapes form the body's: its enabled solids, or, when it has none, its
    // enabled triggers (then the body is a sensor). Compound child i is parts[i].
    std::vector<uint32_t> parts;
    bool sensor = false;
    bool neverSleep = false;
    // A body with one part sits in Bullet at that part's pose and uses its shape directly:
    // object = origin × shift, so a dynamic one turns about its part's centre. Identity otherwise.
    btTransform shift = btTransform::getIdentity();
    // Kept with the shift: every pose read of a shifted body needs it.
    btTransform shiftInverse = btTransform::getIdentity();
    bool shifted = false;
    // The origin pose last written, while nothing has moved the object since (a step clears it for
    // dynamic bodies): reading the pose back returns it bit for bit, not a round trip through a matrix.
    Pose writtenPose;
    bool written = false;
    BodyType type = BodyType::Dynamic;
    float mass = 1.f;
    float linearDrag = 0.f;
    float angularDrag = 0.f;
    BodyConstraints constraints = BodyConstraints::None;
    bool useGravity = true;
    uint64_t userId = 0;
    btVector3 velocityBeforeStep{0, 0, 0};
    btVector3 angularBeforeStep{0, 0, 0};
    uint32_t generation = 1;
    bool alive = false;
};

struct ColliderRecord {
    ShapeDesc shape;
    std::unique_ptr<btCollisionShape> btShape;
    std::unique_ptr<btCollisionObject> object;  // static colliders and triggers beside a body's solids
    Pose pose;
    PhysicsMaterial material;
    int body = NO_SLOT;
    uint64_t userId = 0;
    uint8_t layer = 0;
    bool trigger = false;
    bool enabled = true;
    bool objectInWorld = false;
    uint32_t generation = 1;
    bool alive = false;
};

class OverlapFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

}  // namespace Ink::PhysicsDetail

namespace Ink {

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    PhysicsDetail::BodyRecord* FindBody(BodyId id);
    const PhysicsDetail::BodyRecord* FindBody(BodyId id) const;
    PhysicsDetail::ColliderRecord* FindCollider(ColliderId id);
    const PhysicsDetail::ColliderRecord* FindCollider(ColliderId id) const;
    BodyId BodyIdOf(int slot) const;
    ColliderId ColliderIdOf(int slot) const;
    /// Collider slot of a contact or hit on object, child being the compound child index; NO_SLOT if unknown.
    int ResolveCollider(const btCollisionObject* object, int child) const;
    /// Whether the body moves (dynamic or kinematic) and so counts as "has a body" for triggers.
    bool IsMovable(int bodySlot) const;

    /// Rebuilds the body's shape from its parts and re-enters it (and its own trigger objects) into the world.
    void RebuildBody(int bodySlot);
    /// Whether the collider's shape is part of its body's.
    bool IsPart(int colliderSlot) const;
    /// After a change to a collider: rebuilds its body when the collider was or now is one of its
    /// parts, else re-enters the collider's own object.
    void ColliderChanged(int colliderSlot, bool wasPart);
    /// Applies a new offset of a body part: in place for a compound, else by a rebuild.
    void MovePart(int colliderSlot);
    void RemoveBodyFromWorld(PhysicsDetail::BodyRecord& record);
    void AddBodyToWorld(int bodySlot);
    void ApplyMassProps(PhysicsDetail::BodyRecord& record);
    void ApplyDamping(PhysicsDetail::BodyRecord& record);
    /// Puts the collider's standalone object (static solid or trigger) in or out of the world as its state asks.
    void RefreshColliderObject(int colliderSlot);
    void RemoveColliderObject(PhysicsDetail::ColliderRecord& record);
    btTransform ColliderWorldTransform(const PhysicsDetail::ColliderRecord& record) const;
    /// World pose of the body origin, and the Bullet object's pose for a body origin pose.
    btTransform OriginTransform(const PhysicsDetail::BodyRecord& record) const;
    btTransform ObjectTransform(const PhysicsDetail::BodyRecord& record, const btTransform& origin) const;
    /// World pose of the body origin as callers see it: the written one while the object is where it was put.
    Pose OriginPose(const PhysicsDetail::BodyRecord& record) const;
    /// Puts the body's object at pose × shift and remembers pose for OriginPose.
    const btTransform& PlaceObject(PhysicsDetail::BodyRecord& record, const Pose& pose);
    /// Changes the body's shift to a part pose, keeping its origin (and for a dynamic body, the
    /// velocity of every point) where it was.
    void SetShift(PhysicsDetail::BodyRecord& record, const Pose& shift);
    /// Moves the trigger objects of a body to the body's pose and mirrors its sleep state.
    void SyncTriggers(const PhysicsDetail::BodyRecord& record);
    /// After a move: a sleeping or static object's bounds are refreshed now; an awake one's are left
    /// to the next step's bounds pass, or to the next query (FreshenAabbs), whichever comes first.
    void TouchAabb(btCollisionObject* object);
    /// Brings the bounds of awake objects up to date before a query reads the broadphase.
    void FreshenAabbs() const;
    /// Re-enters every object so the broadphase filters them again.
    void RefilterAll();
    /// Keeps m_bodiesWithTriggers (sorted) in step with whether the body has trigger objects of its own.
    void UpdateTriggerList(int bodySlot);

    // Bullet writes through its pools when it makes them: a battle's few hundred contacts fit
    // in far smaller ones than its defaults, and a busier scene takes the rest from the heap.
    static btDefaultCollisionConstructionInfo PoolSizes();
    btDefaultCollisionConfiguration m_config{PoolSizes()};
    btCollisionDispatcher m_dispatcher{&m_config};
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;
    PhysicsDetail::OverlapFilter m_filter;
    LayerMatrix m_layers;
    TriggerSpace2D m_space2D;
    PhysicsDetail::ContactTracker m_tracker;
    std::vector<PhysicsDetail::BodyRecord> m_bodies;
    std::vector<PhysicsDetail::ColliderRecord> m_colliders;
    std::vector<uint32_t> m_freeBodies, m_freeColliders;
    std::vector<uint32_t> m_bodiesWithTriggers;
    uint64_t m_poseWrites = 0;
    float m_stepDt = 0.02f;  // drag is converted to Bullet damping for this step length
    mutable bool m_aabbsStale = false;  // some awake object moved since its bounds were computed
};

}  // namespace Ink
