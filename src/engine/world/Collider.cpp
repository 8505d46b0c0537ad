/*
 * Mirrors collider components into the physics world. Enabling finds the nearest body up the
 * hierarchy, builds a shape with the transform's scale baked in and creates the physics collider;
 * disabling destroys it. The collider id tells whether the component is in the simulation: setters
 * store their value in the fields and forward it only while the id is set, and a later attach
 * picks the fields up.
 */
#include "engine/world/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Serializer.h"
#include "engine/core/TypeRegistry.h"
#include "engine/world/PhysicsSystem.h"
#include "engine/world/Rigidbody.h"

namespace Ink {

INK_REGISTER_TYPE(BoxCollider);
INK_REGISTER_TYPE(SphereCollider);
INK_REGISTER_TYPE(CapsuleCollider);
INK_REGISTER_TYPE(CylinderCollider);
INK_REGISTER_TYPE(MeshCollider);

// The constant exists only so that the names are registered during static initialisation.
static const bool s_combineNames = EnumNames<CombineMode>::Register(
    {{"Average", int(CombineMode::Average)},
     {"Minimum", int(CombineMode::Minimum)},
     {"Multiply", int(CombineMode::Multiply)},
     {"Maximum", int(CombineMode::Maximum)}});

namespace {
PhysicsWorld& Physics() { return PhysicsSystem::World(); }
// Drops the sign, since a mirrored object would otherwise give negative sizes.
Vector3 AbsScale(const Transform* t) {
    Vector3 s = t->lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}
// Any value other than 0 or 2 counts as y, here and in the two scale helpers.
Axis ToAxis(int d) { return d == 0 ? Axis::X : (d == 2 ? Axis::Z : Axis::Y); }
float AxisScale(const Vector3& s, int d) { return d == 0 ? s.x : (d == 2 ? s.z : s.y); }
// Larger of the two scales across the axis: for scale (2, 3, 4) along y it is 4, while AxisScale
// gives 3.
float CrossScale(const Vector3& s, int d) {
    return d == 0 ? std::fmax(s.y, s.z) : (d == 2 ? std::fmax(s.x, s.y) : std::fmax(s.x, s.z));
}
}  // namespace

// Creation can fail and leave the id empty; such a collider is not registered.
void Collider::OnEnable() {
    EngineAttach();
    if (!m_collider.IsNone()) PhysicsSystem::Get().Register(this);
}

void Collider::OnDisable() {
    PhysicsSystem::Get().Unregister(this);
    EngineDetach();
}

void Collider::OnLayerChanged() {
    // The mask keeps the layer within 0 to 31.
    if (!m_collider.IsNone()) Physics().SetColliderLayer(m_collider, gameObject()->layer() & 31);
}

void Collider::SetMaterial(const PhysicsMaterial& m) {
    m_friction = m.friction;
    m_bounciness = m.bounciness;
    m_frictionCombine = m.frictionCombine;
    m_bounceCombine = m.bounceCombine;
    if (!m_collider.IsNone()) Physics().SetColliderMaterial(m_collider, m);
}

void Collider::EngineLeaveSimulation() {
    PhysicsSystem::Get().Unregister(this);
    EngineDetach();
}

Rigidbody* Collider::attachedRigidbody() const { return m_attached.Get(); }

Pose Collider::EnginePose() const {
    const Transform* t = transform();
    // The common case, a collider centred on its own body's object: exact, and cheap to resync.
    if (Rigidbody* rb = m_attached.Get(); rb && rb->transform() == t && m_center == Vector3(0.f))
        return {Vector3(0.f), Quaternion(1.f, 0.f, 0.f, 0.f)};
    // The offset is already in world units, so only the body's position and rotation are undone.
    // With an unrotated body at (0, 1, 0) and a centre at (0, 3, 0), the result is (0, 2, 0).
    Vector3 center = t->TransformPoint(m_center);
    Quaternion rot = t->rotation();
    if (Rigidbody* rb = m_attached.Get()) {
        const Transform* bt = rb->transform();
        Quaternion inv = Quat::Inverse(bt->rotation());
        return {inv * (center - bt->position()), Quat::Normalize(inv * rot)};
    }
    return {center, rot};
}

// The search starts at the collider's own object and passes over bodies not yet created in the
// physics world. It must finish before EnginePose is called, which uses m_attached to choose
// between a body-relative and a world pose.
void Collider::EngineAttach() {
    if (!m_collider.IsNone()) return;
    m_attached.Reset();
    for (Transform* p = transform(); p; p = p->parent())
        if (auto* rb = p->gameObject()->GetComponent<Rigidbody>(); rb && !rb->EngineBody().IsNone()) {
            m_attached = Ref<Rigidbody>(rb);
            break;
        }
    ColliderDesc d;
    d.shape = Shape();
    d.pose = EnginePose();
    d.layer = static_cast<uint8_t>(gameObject()->layer() & 31);
    d.isTrigger = m_isTrigger;
    d.material = material();
    d.userId = PhysicsSystem::UserId(this);
    Rigidbody* rb = m_attached.Get();
    m_collider = Physics().CreateCollider(d, rb ? rb->EngineBody() : BodyId{});
    m_attachedBody = m_collider.IsNone() ? nullptr : rb;
    m_onBodyObject = m_attachedBody && m_attachedBody->transform() == transform();
}

// A second call does nothing, so OnDisable may follow EngineLeaveSimulation.
void Collider::EngineDetach() {
    if (m_collider.IsNone()) return;
    Physics().DestroyCollider(m_collider);
    m_collider = {};
    m_attached.Reset();
    m_attachedBody = nullptr;
    m_onBodyObject = false;
}

void Collider::SetIsTrigger(bool trigger) {
    m_isTrigger = trigger;
    if (!m_collider.IsNone()) Physics().SetColliderTrigger(m_collider, trigger);
}

// Updates the existing collider in place and keeps its body; moving to another body takes a detach
// and a new attach.
void Collider::Refresh() {
    if (m_collider.IsNone()) return;
    Physics().SetColliderShape(m_collider, Shape());
    Physics().SetColliderPose(m_collider, EnginePose());
    Physics().SetColliderMaterial(m_collider, material());
}

ShapeDesc BoxCollider::Shape() const { return ShapeDesc::Box(m_size * AbsScale(transform())); }

ShapeDesc SphereCollider::Shape() const {
    Vector3 s = AbsScale(transform());
    // A sphere cannot stretch, so the largest scale wins: radius 0.5 at scale (1, 2, 3) becomes
    // 1.5.
    return ShapeDesc::Sphere(m_radius * std::fmax(s.x, std::fmax(s.y, s.z)));
}

ShapeDesc CapsuleCollider::Shape() const {
    Vector3 s = AbsScale(transform());
    float r = m_radius * CrossScale(s, m_direction);
    // The height never falls below the two caps: radius 0.5 and height 2 along y at scale (3, 1,
    // 1) give radius 1.5 and height 3, a plain sphere.
    float h = std::fmax(m_height * AxisScale(s, m_direction), 2.f * r);
    return ShapeDesc::Capsule(r, h, ToAxis(m_direction));
}

ShapeDesc CylinderCollider::Shape() const {
    Vector3 s = AbsScale(transform());
    return ShapeDesc::Cylinder(m_radius * CrossScale(s, m_direction), m_height * AxisScale(s, m_direction),
                               ToAxis(m_direction));
}

// Keeps the sign of the scale, so a mirrored object gets a mirrored hull.
ShapeDesc MeshCollider::Shape() const {
    Vector3 s = transform()->lossyScale();
    std::vector<Vector3> pts;
    pts.reserve(m_points.size());
    for (const Vector3& p : m_points) pts.push_back(p * s);
    return ShapeDesc::ConvexMesh(std::move(pts));
}

}  // namespace Ink
