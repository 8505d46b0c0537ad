#pragma once
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace Ink {

class Rigidbody;

/// Base of the shape components. A collider moves with the nearest Rigidbody on its object or a
/// parent (several colliders of one body form a compound); without one it is static. Its layer is
/// its object's. The material fields say how it rubs and bounces against others (see CombineMode).
class Collider : public Component {
public:
    bool m_isTrigger = false;
    Vector3 m_center{0.f};
    float m_friction = PhysicsMaterial{}.friction;
    float m_bounciness = PhysicsMaterial{}.bounciness;
    CombineMode m_frictionCombine = CombineMode::Average;
    CombineMode m_bounceCombine = CombineMode::Average;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_isTrigger", &Collider::m_isTrigger)
            .Field("m_center", &Collider::m_center)
            .Field("m_friction", &Collider::m_friction)
            .Field("m_bounciness", &Collider::m_bounciness)
            .Field("m_frictionCombine", &Collider::m_frictionCombine)
            .Field("m_bounceCombine", &Collider::m_bounceCombine);
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnLayerChanged() override;

    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);
    /// The body this collider moves with, or none.
    Rigidbody* attachedRigidbody() const;
    PhysicsMaterial material() const { return {m_friction, m_bounciness, m_frictionCombine, m_bounceCombine}; }
    void SetMaterial(const PhysicsMaterial& material);
    /// World-space axis-aligned bounds of the shape.
    ColliderId EngineCollider() const { return m_collider; }
    /// Rebuilds the shape after a field or scale change.
    void Refresh();
    /// Shape in the collider's own space, with the transform's scale applied.
    virtual ShapeDesc Shape() const = 0;
    /// Collider pose relative to the attached body (or world pose when static).
    Pose EnginePose() const;
    void EngineAttach();
    void EngineDetach();
    /// Takes the collider out of the simulation before the end-of-frame hooks (it was destroyed).
    void EngineLeaveSimulation();

protected:
    ColliderId m_collider;
    Ref<Rigidbody> m_attached;

private:
    friend class PhysicsSystem;
    // On its body's own object: it moves with the body, and only Refresh changes its offset.
    bool m_onBodyObject = false;
    Rigidbody* m_attachedBody = nullptr;  // m_attached while attached, for the per-step loops
    int m_systemIndex = -1;               // PhysicsSystem bookkeeping
};

class BoxCollider : public Collider {
public:
    Vector3 m_size{1.f};
    template <class B>
    static void Reflect(B& b) {
        Collider::Reflect(b);
        b.Field("m_size", &BoxCollider::m_size);
    }
    ShapeDesc Shape() const override;
};

class SphereCollider : public Collider {
public:
    float m_radius = 0.5f;
    template <class B>
    static void Reflect(B& b) {
        Collider::Reflect(b);
        b.Field("m_radius", &SphereCollider::m_radius);
    }
    ShapeDesc Shape() const override;
};

/// Shared fields of the round shapes laid along an axis; m_direction: 0 = x, 1 = y, 2 = z.
class AxialCollider : public Collider {
public:
    float m_radius = 0.5f;
    float m_height = 2.f;
    int m_direction = 1;
    template <class B>
    static void Reflect(B& b) {
        Collider::Reflect(b);
        b.Field("m_radius", &AxialCollider::m_radius)
            .Field("m_height", &AxialCollider::m_height)
            .Field("m_direction", &AxialCollider::m_direction);
    }
};

/// m_height includes the two caps.
class CapsuleCollider : public AxialCollider {
public:
    ShapeDesc Shape() const override;
};

class CylinderCollider : public AxialCollider {
public:
    ShapeDesc Shape() const override;
};

/// A convex hull of the given points (object space).
class MeshCollider : public Collider {
public:
    std::vector<Vector3> m_points;
    template <class B>
    static void Reflect(B& b) {
        Collider::Reflect(b);
        b.Field("m_points", &MeshCollider::m_points);
    }
    ShapeDesc Shape() const override;
};

/// What OnCollisionEnter receives: the other side of the contact.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other body, or none
    GameObject* gameObject = nullptr;  // the other object (its body's object when it has one)
    Vector3 point{0.f};
    Vector3 normal{0.f};               // pointing towards the receiver
    Vector3 relativeVelocity{0.f};
    Vector3 impulse{0.f};
};

}  // namespace Ink
