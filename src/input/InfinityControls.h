#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/world/Camera.h"
#include "engine/world/Rigidbody.h"

/// Pushes the rigid body on its object in the direction of a drag of the primary pointer across
/// the screen: up the screen is world forward (+z), right is +x. Reads the pointer directly, not
/// the touch area.
class InfinityControls : public Ink::Component {
public:
    enum class Direction : int32_t { NON_INVERT = 1, INVERT = -1 };

    /// Takes the body on this object and the main camera.
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    /// Unit drag direction on the ground plane while the pointer is held, zero otherwise (and for a
    /// drag that has not moved).
    Ink::Vector3 GetMoveDirecrtion() const { return m_directionVec; }
    /// Force per unit direction, newtons.
    float GetSpeed() const { return m_speed; }

    void SetSpeed(float speed) { m_speed = speed; }
    void SetDirection(Direction direction) { m_direction = direction; }
    void SetLookAt(bool lookAt, float rotationLerp) {
        m_setLookAt = lookAt;
        m_rotationLerp = rotationLerp;
    }

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_speed", &InfinityControls::m_speed)
            .Field("m_rotationLerp", &InfinityControls::m_rotationLerp)
            .Field("m_direction", &InfinityControls::m_direction)
            .Field("m_setLookAt", &InfinityControls::m_setLookAt);
    }

private:
    Ink::Vector3 ViewportPoint();

    float m_speed = 10.f;
    float m_rotationLerp = 0.5f;  // slerp factor per physics step
    Direction m_direction = Direction::NON_INVERT;
    bool m_setLookAt = false;
    Ink::Ref<Ink::Rigidbody> m_body;
    Ink::Ref<Ink::Camera> m_camera;
    Ink::Vector3 m_initialMousePress{0.f};  // viewport point
    Ink::Vector3 m_directionVec{0.f};
};
