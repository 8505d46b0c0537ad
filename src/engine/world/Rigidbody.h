#pragma once
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace Ink {

/// A simulated body on a scene object. Colliders on this object and its children form its shape.
/// Writing the transform moves the body (a teleport; kinematic bodies move to the new pose).
class Rigidbody : public Component {
public:
    float m_mass = 1.f;
    float m_drag = 0.f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    bool m_neverSleep = false;  // stays awake however still it is
    int m_constraints = 0;  // BodyConstraints bits

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_mass", &Rigidbody::m_mass)
            .Field("m_drag", &Rigidbody::m_drag)
            .Field("m_angularDrag", &Rigidbody::m_angularDrag)
            .Field("m_useGravity", &Rigidbody::m_useGravity)
            .Field("m_isKinematic", &Rigidbody::m_isKinematic)
            .Field("m_neverSleep", &Rigidbody::m_neverSleep)
            .Field("m_constraints", &Rigidbody::m_constraints);
    }

    void OnEnable() override;
    void OnDisable() override;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& v);
    bool isKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool kinematic);
    float mass() const { return m_mass; }
    void SetMass(float mass);
    void SetDrag(float drag);
    void SetUseGravity(bool useGravity);
    BodyConstraints constraints() const { return static_cast<BodyConstraints>(m_constraints); }
    void SetConstraints(BodyConstraints c);
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& point, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// Body position and rotation (may lead the transform until the next write-back).
    Vector3 position() const;
    Quaternion rotation() const;
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool neverSleep() const { return m_neverSleep; }
    void SetNeverSleep(bool neverSleep);

    BodyId EngineBody() const { return m_body; }
    /// Takes the body out of the simulation before the end-of-frame hooks (the component was destroyed).
    void EngineLeaveSimulation();

private:
    friend class PhysicsSystem;
    BodyId m_body;
    bool m_leftEarly = false;
    int m_systemLevel = -1;  // PhysicsSystem bookkeeping: transform depth and index in its list
    size_t m_systemIndex = 0;
};

}  // namespace Ink
