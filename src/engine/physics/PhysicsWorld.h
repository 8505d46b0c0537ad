#pragma once
// Rigid-body world on Bullet: bodies and colliders addressed by generational ids, one fixed step per
// Step call, contact and trigger events collected after each step, ray and overlap queries.
// Single-threaded (main thread only) and deterministic: the same sequence of calls gives
// bit-identical poses. Stale ids assert in debug builds and are ignored (or read as defaults) in release.
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/TriggerSpace2D.h"

#include <memory>
#include <vector>

namespace Ink {

class PhysicsWorld {
public:
    struct Impl;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Advances exactly one simulation step of dt seconds (no substeps, no interpolation), then
    /// collects the step's events and steps the 2D triggers. Call from the fixed-step loop only.
    void Step(float dt);
    /// Contact solver passes per step. Fewer are cheaper, but at six a landing body already rocks
    /// off and back onto the ground, so its contacts enter twice.
    static constexpr int DEFAULT_SOLVER_ITERATIONS = 10;
    /// 1..255; other values are ignored.
    void SetSolverIterations(int iterations);
    int SolverIterations() const;
    /// World gravity in m/s², (0, −9.81, 0) by default; applies to bodies that use gravity.
    void SetGravity(const Vector3& gravity);
    Vector3 Gravity() const;
    /// Replaces the layer matrix; every collider is re-filtered at once (a broadphase rebuild: set-up time).
    void SetLayerMatrix(const LayerMatrix& layers);
    /// Turns one layer pair on or off; same cost as SetLayerMatrix.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    const LayerMatrix& Layers() const;
    /// Hash of every body's pose and velocities, bit for bit; equal hashes mean equal states.
    uint64_t StateHash() const;
    /// The 2D trigger colliders, stepped by Step after the 3D step.
    TriggerSpace2D& Triggers2D();
    /// Bullet collision objects in the world: one per body with colliders, one per static collider,
    /// one per trigger on a body that also has solid colliders.
    int ObjectCount() const;
    /// Body poses written into Bullet (SetPose, MoveKinematic, attached collider offsets) since creation.
    uint64_t PoseWrites() const;

    /// Solid pairs that started touching in the last step; valid until the next Step. The lists hold
    /// ids, not pointers, so bodies and colliders may be destroyed while the caller iterates them.
    const std::vector<ContactEvent>& ContactEnters() const;
    /// Solid pairs that stopped touching in the last step (destroyed or disabled colliders end silently).
    const std::vector<ContactEvent>& ContactExits() const;
    /// Pairs with a trigger that started overlapping in the last step; only pairs where at least one
    /// collider has a dynamic or kinematic body are ever reported.
    const std::vector<ContactEvent>& TriggerEnters() const;
    /// Trigger pairs that stopped overlapping in the last step.
    const std::vector<ContactEvent>& TriggerExits() const;

    /// Adds a body without colliders; invalid values (mass ≤ 0 for dynamic, non-finite pose) log and give none.
    BodyId CreateBody(const BodyDesc& desc);
    /// Removes the body; its colliders stay in the world as static colliders at their current world pose.
    void DestroyBody(BodyId body);
    bool IsValid(BodyId body) const;
    uint64_t BodyUserId(BodyId body) const;
    BodyType GetBodyType(BodyId body) const;
    /// Switches dynamic / kinematic / static; the velocities are cleared unless it becomes dynamic.
    void SetBodyType(BodyId body, BodyType type);
    /// World pose of the body origin. A pose just set reads back bit for bit until the body moves.
    Pose GetPose(BodyId body) const;
    /// Teleports the body: no velocity is implied, contacts are found in the next step.
    void SetPose(BodyId body, const Pose& pose);
    /// Kinematic bodies: reach pose by the end of the next step, pushing dynamic bodies on the way.
    /// On other body types it teleports.
    void MoveKinematic(BodyId body, const Pose& pose);
    /// Linear velocity of the centre of mass in m/s; setting it wakes the body, frozen axes stay zero, kinematic bodies ignore it.
    Vector3 GetVelocity(BodyId body) const;
    void SetVelocity(BodyId body, const Vector3& velocity);
    /// Angular velocity in rad/s about world axes; same rules as SetVelocity.
    Vector3 GetAngularVelocity(BodyId body) const;
    void SetAngularVelocity(BodyId body, const Vector3& angularVelocity);
    /// Mass in kg of a dynamic body (> 0); the inertia follows the colliders. The centre of mass is
    /// the centre of the body's only solid collider when it has one, else the body origin.
    float GetMass(BodyId body) const;
    void SetMass(BodyId body, float mass);
    /// Drag in 1/s (≥ 0): each step scales the velocity by max(0, 1 − drag·dt).
    float GetLinearDrag(BodyId body) const;
    void SetLinearDrag(BodyId body, float drag);
    float GetAngularDrag(BodyId body) const;
    void SetAngularDrag(BodyId body, float drag);
    BodyConstraints GetConstraints(BodyId body) const;
    /// Freezes movement along and rotation about world axes; the frozen velocity components are cleared.
    void SetConstraints(BodyId body, BodyConstraints constraints);
    bool GetUseGravity(BodyId body) const;
    void SetUseGravity(BodyId body, bool useGravity);
    /// Pushes a dynamic body at its centre of mass (see ForceMode for units); wakes it. Others ignore it.
    void AddForce(BodyId body, const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Pushes a dynamic body at a world point, which also turns it.
    void AddForceAtPosition(BodyId body, const Vector3& force, const Vector3& point, ForceMode mode = ForceMode::Force);
    /// Turns a dynamic body about world axes: N·m, rad/s², N·m·s or rad/s by mode.
    void AddTorque(BodyId body, const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// Puts the body to sleep with zero velocities until something wakes it; static bodies ignore it.
    void Sleep(BodyId body);
    void WakeUp(BodyId body);
    /// Static bodies never read as sleeping.
    bool IsSleeping(BodyId body) const;
    /// A never-sleep body stays awake however still it is; Sleep leaves it awake.
    bool GetNeverSleep(BodyId body) const;
    void SetNeverSleep(BodyId body, bool neverSleep);

    /// Adds a collider, on the body when given (desc.pose is then its offset), else static at desc.pose.
    /// An invalid shape logs and gives none.
    ColliderId CreateCollider(const ColliderDesc& desc, BodyId body = {});
    /// Removes the collider; its pairs end without exit events.
    void DestroyCollider(ColliderId collider);
    bool IsValid(ColliderId collider) const;
    uint64_t ColliderUserId(ColliderId collider) const;
    /// The body the collider moves with, or none for a static collider.
    BodyId ColliderBody(ColliderId collider) const;
    /// Moves the collider onto body (pose is the offset) or, with a none body, makes it static at pose.
    void SetColliderBody(ColliderId collider, BodyId body, const Pose& pose);
    /// The collider's pose as in ColliderDesc: world pose when static, offset from its body otherwise.
    Pose GetColliderPose(ColliderId collider) const;
    /// For an attached collider, an offset within float noise (1e-5 m, about 0.001°) of the stored
    /// one is not applied; the stored offset stays the reference, so small changes add up and land.
    void SetColliderPose(ColliderId collider, const Pose& pose);
    /// World pose of the collider's shape (body pose times offset for attached colliders).
    Pose GetColliderWorldPose(ColliderId collider) const;
    /// Replaces the shape; an invalid shape logs and keeps the old one.
    void SetColliderShape(ColliderId collider, const ShapeDesc& shape);
    /// A disabled collider touches, triggers and hits nothing; disabling ends its pairs without exit events.
    bool IsColliderEnabled(ColliderId collider) const;
    void SetColliderEnabled(ColliderId collider, bool enabled);
    /// Turning the trigger flag over ends the collider's current pairs without exit events.
    bool IsColliderTrigger(ColliderId collider) const;
    void SetColliderTrigger(ColliderId collider, bool isTrigger);
    int GetColliderLayer(ColliderId collider) const;
    /// Layer 0..31; other values assert in debug and are ignored in release. The collider's pairs
    /// are filtered again at once.
    void SetColliderLayer(ColliderId collider, int layer);
    /// Friction and bounciness the collider brings to its contacts; a compound body's contacts all
    /// use its first part's material.
    PhysicsMaterial GetColliderMaterial(ColliderId collider) const;
    void SetColliderMaterial(ColliderId collider, const PhysicsMaterial& material);

    /// Nearest hit along the ray (direction need not be unit; maxDistance may be infinity). False when nothing is hit.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                 const QueryFilter& filter = {}) const;
    /// Every collider the ray crosses, one hit each, sorted by distance (ties by collider index).
    /// Replaces the contents of hits; returns their count.
    int RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, std::vector<RaycastHit>& hits,
                   const QueryFilter& filter = {}) const;
    /// Colliders that the shape at pose penetrates, with the direction and depth that would separate
    /// the query shape from each, in collider index order. Replaces hits; returns their count.
    int Overlap(const ShapeDesc& shape, const Pose& pose, std::vector<OverlapHit>& hits, const QueryFilter& filter = {}) const;
    /// Overlap for a sphere of radius (m) at centre.
    int OverlapSphere(const Vector3& center, float radius, std::vector<OverlapHit>& hits, const QueryFilter& filter = {}) const;
    /// Overlap for a box of full extents size at centre with rotation.
    int OverlapBox(const Vector3& center, const Vector3& size, const Quaternion& rotation, std::vector<OverlapHit>& hits,
                   const QueryFilter& filter = {}) const;
    /// Whether collider a's shape at world pose poseA penetrates collider b's at poseB (shape poses,
    /// offsets included); on true, moving a by direction × depth separates them. Layers and flags are ignored.
    bool ComputePenetration(ColliderId a, const Pose& poseA, ColliderId b, const Pose& poseB, Vector3& direction,
                            float& depth) const;

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace Ink
