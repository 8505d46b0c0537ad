/*
 * Turns a held drag into a force on the rigid body. Update stores a unit direction from the press
 * point to the pointer, and FixedUpdate applies the latest one on each physics step. Only the
 * direction of the drag counts, not its length.
 */
#include "input/InfinityControls.h"

#include "engine/core/Serializer.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/world/RenderSystem.h"

INK_REGISTER_TYPE(InfinityControls);
static const bool s_infinityDirectionNames =
    Ink::EnumNames<InfinityControls::Direction>::Register({{"NON_INVERT", 1}, {"INVERT", -1}});

void InfinityControls::Awake() {
    m_body = Ink::Ref<Ink::Rigidbody>(GetComponent<Ink::Rigidbody>());
    m_camera = Ink::Ref<Ink::Camera>(Ink::Camera::main());
}

Ink::Vector3 InfinityControls::ViewportPoint() {
    // The main camera may come with a later scene than this component.
    if (!m_camera) m_camera = Ink::Ref<Ink::Camera>(Ink::Camera::main());
    const Ink::Vector2 p = Ink::Input::MousePosition();
    if (const Ink::Camera* camera = m_camera.Get()) return camera->ScreenToViewportPoint({p.x, p.y, 0.f});
    const Ink::RenderSystem& rs = Ink::RenderSystem::Get();
    const float w = static_cast<float>(rs.ScreenWidth()), h = static_cast<float>(rs.ScreenHeight());
    // With no screen both points are zero, so the drag direction is zero too.
    if (!(w > 0.f && h > 0.f)) return Ink::Vector3(0.f);
    return {p.x / w, p.y / h, 0.f};
}

void InfinityControls::Update() {
    if (Ink::Input::GetMouseButtonDown(0)) m_initialMousePress = ViewportPoint();
    if (!Ink::Input::GetMouseButton(0)) {
        // Clearing the direction on release ends the push at the next physics step.
        m_directionVec = Ink::Vector3(0.f);
        return;
    }
    const Ink::Vector3 d = ViewportPoint() - m_initialMousePress;
    // Normalized gives zero for a drag that has not moved, where a plain division would give NaN.
    const Ink::Vector2 n = Ink::Vec::Normalized(Ink::Vector2(d.x, d.y));
    // A drag from (0.5, 0.5) to (0.8, 0.9) moves by (0.3, 0.4), which normalizes to (0.6, 0.8) and
    // is stored as (0.6, 0, 0.8).
    m_directionVec = {n.x, 0.f, n.y};
}

void InfinityControls::FixedUpdate() {
    // Also keeps a zero vector, which has no heading, away from LookRotation.
    if (m_directionVec == Ink::Vector3(0.f)) return;
    // The enum values are the multiplier itself, so they must stay 1 and -1.
    const float sign = static_cast<float>(m_direction);
    if (Ink::Rigidbody* body = m_body.Get())
        body->AddForce(m_directionVec * m_speed * sign * Ink::Time::fixedDeltaTime(), Ink::ForceMode::Force);
    if (!m_setLookAt) return;
    const Ink::Vector3 facing(m_directionVec.x * sign, 0.f, m_directionVec.z * sign);
    Ink::Transform* t = transform();
    // Each step covers a share of the remaining turn: at 0.5, a gap of 90 degrees shrinks to 45,
    // then 22.5.
    t->SetRotation(Ink::Quat::Slerp(t->rotation(), Ink::Quat::LookRotation(facing), m_rotationLerp));
}
