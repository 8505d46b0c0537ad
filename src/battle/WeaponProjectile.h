#pragma once
#include <limits>

#include "engine/core/Component.h"
#include "engine/world/Rigidbody.h"

/// A projectile in flight: its model turns with the flight path. A projectile that has hit
/// nothing for m_lifeTime seconds, or has fallen below the kill zone, is destroyed, so missed
/// shots do not pile up.
class WeaponProjectile : public Ink::Component {
public:
    Ink::Ref<Ink::Rigidbody> rbody;
    float m_rot = 90.f;
    float m_lifeTime = 5.f;

    template <class B>
    static void Reflect(B& b) { b.Field("m_rot", &WeaponProjectile::m_rot).Field("m_lifeTime", &WeaponProjectile::m_lifeTime); }

    /// Finds the projectile's rigid body.
    void Start() override;
    void Update() override;

private:
    float m_age = 0.f;
    // The half-angle of m_rot, for the m_rot it was worked out for.
    float m_pitchFor = std::numeric_limits<float>::quiet_NaN();
    float m_pitchCos = 1.f, m_pitchSin = 0.f;
};
