/*
 * Ties a component to a body in the physics world that exists only while the component is enabled.
 * The fields hold the settings and m_body the handle: setters store the value and pass it on if
 * there is a body, and OnEnable builds a new body from the stored fields. Velocities, forces and
 * sleep state live only in the world, so those calls do nothing without a body. Colliders are
 * attached again whenever a body appears or goes, so that they find their new owner.
 */
#include "engine/world/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/world/Collider.h"
#include "engine/world/PhysicsSystem.h"

namespace Ink {

INK_REGISTER_TYPE(Rigidbody);

namespace {
PhysicsWorld& W() { return PhysicsSystem::World(); }

// Colliders on this object and below, not belonging to a nearer body, re-resolve their body.
void ReattachColliders(GameObject* go) {
    for (Collider* c : go->GetComponentsInChildren<Collider>(false))
        if (c->IsActiveAndEnabled()) {
            c->EngineDetach();
            c->EngineAttach();
        }
}
}  // namespace

void Rigidbody::OnEnable() {
    BodyDesc d;
    d.type = m_isKinematic ? BodyType::Kinematic : BodyType::Dynamic;
    d.pose = {transform()->position(), transform()->rotation()};
    // A mass of zero or less becomes 1 for the body; m_mass itself keeps the value.
    d.mass = m_mass > 0.f ? m_mass : 1.f;
    d.linearDrag = m_drag;
    d.angularDrag = m_angularDrag;
    d.constraints = static_cast<BodyConstraints>(m_constraints);
    d.useGravity = m_useGravity;
    d.neverSleep = m_neverSleep;
    d.userId = PhysicsSystem::UserId(this);
    m_body = W().CreateBody(d);
    // Without a body the component stays unregistered, so PhysicsSystem never meets an empty
    // handle in its lists.
    if (m_body.IsNone()) return;
    PhysicsSystem::Get().Register(this);
    // Runs once m_body is set, so colliders looking for their body find a usable handle.
    ReattachColliders(gameObject());
}

void Rigidbody::OnDisable() {
    // m_leftEarly means the sync already removed the body; the colliders below may still need a
    // new owner, so that case goes on.
    if (m_body.IsNone() && !m_leftEarly) return;
    EngineLeaveSimulation();
    // EngineLeaveSimulation has just set the flag, so it is cleared after the call, ready for the
    // next enable.
    m_leftEarly = false;
    if (!gameObject()->IsDestroyed()) ReattachColliders(gameObject());
}

void Rigidbody::EngineLeaveSimulation() {
    // Called both by the physics sync and by OnDisable; whichever comes second finds no body and
    // returns.
    if (m_body.IsNone()) return;
    PhysicsSystem::Get().Unregister(this);
    W().DestroyBody(m_body);
    m_body = {};
    m_leftEarly = true;
}

Vector3 Rigidbody::velocity() const { return m_body.IsNone() ? Vector3(0.f) : W().GetVelocity(m_body); }
void Rigidbody::SetVelocity(const Vector3& v) { if (!m_body.IsNone()) W().SetVelocity(m_body, v); }
Vector3 Rigidbody::angularVelocity() const { return m_body.IsNone() ? Vector3(0.f) : W().GetAngularVelocity(m_body); }
void Rigidbody::SetAngularVelocity(const Vector3& v) { if (!m_body.IsNone()) W().SetAngularVelocity(m_body, v); }

void Rigidbody::SetIsKinematic(bool kinematic) {
    m_isKinematic = kinematic;
    if (!m_body.IsNone()) W().SetBodyType(m_body, kinematic ? BodyType::Kinematic : BodyType::Dynamic);
}

void Rigidbody::SetMass(float mass) {
    m_mass = mass;
    // After SetMass(5) and SetMass(0) the live body still weighs 5, but the next enable builds it
    // with 1.
    if (!m_body.IsNone() && mass > 0.f) W().SetMass(m_body, mass);
}

void Rigidbody::SetDrag(float drag) {
    m_drag = drag;
    if (!m_body.IsNone()) W().SetLinearDrag(m_body, drag);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    m_useGravity = useGravity;
    if (!m_body.IsNone()) W().SetUseGravity(m_body, useGravity);
}

void Rigidbody::SetConstraints(BodyConstraints c) {
    m_constraints = static_cast<int>(c);
    if (!m_body.IsNone()) W().SetConstraints(m_body, c);
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) { if (!m_body.IsNone()) W().AddForce(m_body, f, mode); }
void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& p, ForceMode mode) {
    if (!m_body.IsNone()) W().AddForceAtPosition(m_body, f, p, mode);
}
void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) { if (!m_body.IsNone()) W().AddTorque(m_body, t, mode); }

// Reads the simulated pose, which can differ from the transform until the next sync or write-back.
Vector3 Rigidbody::position() const { return m_body.IsNone() ? transform()->position() : W().GetPose(m_body).position; }
Quaternion Rigidbody::rotation() const { return m_body.IsNone() ? transform()->rotation() : W().GetPose(m_body).rotation; }

void Rigidbody::MovePosition(const Vector3& p) {
    if (m_body.IsNone()) return;
    // The world takes whole poses, so the current rotation is passed along unchanged.
    Pose pose{p, rotation()};
    if (m_isKinematic) W().MoveKinematic(m_body, pose);
    else W().SetPose(m_body, pose);
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (m_body.IsNone()) return;
    Pose pose{position(), q};
    if (m_isKinematic) W().MoveKinematic(m_body, pose);
    else W().SetPose(m_body, pose);
}

void Rigidbody::SetNeverSleep(bool neverSleep) {
    m_neverSleep = neverSleep;
    if (!m_body.IsNone()) W().SetNeverSleep(m_body, neverSleep);
}

void Rigidbody::Sleep() { if (!m_body.IsNone()) W().Sleep(m_body); }
void Rigidbody::WakeUp() { if (!m_body.IsNone()) W().WakeUp(m_body); }
// Without a body the answer is false, not asleep.
bool Rigidbody::IsSleeping() const { return !m_body.IsNone() && W().IsSleeping(m_body); }

}  // namespace Ink
