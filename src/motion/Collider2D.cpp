/*
 * Mirrors a component's shape into the physics world's 2-D trigger space. OnEnable creates the
 * entry from Describe and tracks its id, FixedUpdate moves it, and OnDisable removes it; m_id ties
 * these together and is none whenever no entry exists.
 */
#include "motion/Collider2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/world/PhysicsSystem.h"
#include "motion/Trigger2DSystem.h"

namespace TamGameplay {

INK_REGISTER_TYPE(Collider2D);

const bool s_shape2DNames = Ink::EnumNames<Collider2D::Shape>::Register({{"Box", 0}, {"Circle", 1}});

Ink::Vector2 Collider2D::WorldCenter() const {
    Ink::Vector3 p = transform()->position();
    Ink::Vector3 s = transform()->lossyScale();
    // The offset scales with its sign, so a negative scale mirrors it; rotation is not applied.
    // Position 3, offset 0.5 and scale 2 give 4.
    return {p.x + m_offset.x * s.x, p.y + m_offset.y * s.y};
}

Ink::Collider2DDesc Collider2D::Describe() const {
    Ink::Vector3 s = transform()->lossyScale();
    Ink::Collider2DDesc d;
    d.type = m_shape == Shape::Circle ? Ink::Shape2DType::Circle : Ink::Shape2DType::Box;
    d.center = WorldCenter();
    d.size = {m_size.x * std::fabs(s.x), m_size.y * std::fabs(s.y)};
    // A circle stays a circle under uneven scale by taking the larger axis: radius 0.5 at scale
    // (2, -3) becomes 1.5.
    d.radius = m_radius * std::max(std::fabs(s.x), std::fabs(s.y));
    d.layer = static_cast<uint8_t>(std::clamp(gameObject()->layer(), 0, 31));
    d.isTrigger = m_isTrigger;
    d.hasBody = m_hasBody;
    d.userId = Ink::PhysicsSystem::UserId(this);
    return d;
}

void Collider2D::OnEnable() {
    Trigger2DSystem& system = Trigger2DSystem::Get();
    m_id = Ink::PhysicsSystem::World().Triggers2D().Create(Describe());
    if (!m_id.IsNone()) system.Track(m_id);
}

void Collider2D::OnDisable() {
    if (m_id.IsNone()) return;
    // Untrack needs the id, so it comes before the reset below, which makes a repeated call do
    // nothing.
    Trigger2DSystem::Get().Untrack(m_id);
    Ink::PhysicsSystem::World().Triggers2D().Destroy(m_id);
    m_id = {};
}

void Collider2D::FixedUpdate() {
    // Only the centre is updated here; changes of size, radius, scale or layer wait for Refresh.
    if (!m_id.IsNone()) Ink::PhysicsSystem::World().Triggers2D().SetCenter(m_id, WorldCenter());
}

void Collider2D::Refresh() {
    // An inactive shape needs no rebuild, because OnEnable describes it afresh.
    if (!IsActiveAndEnabled()) return;
    OnDisable();
    OnEnable();
}

}  // namespace TamGameplay
