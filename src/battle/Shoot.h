#pragma once
#include "battle/CharcterWeaponHandler.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"

/// A shooter's weapon: fires projectiles along its spawn point's right axis at a steady rhythm
/// with a little random jitter.
class Shoot : public CharcterWeaponHandler {
public:
    Ink::PrefabRef m_bullet;  // a projectile: rigid body, WeaponProjectile and Weapon
    float m_bulletTime = 1.f;
    Ink::Ref<Ink::Transform> m_spawnPoint;
    float m_force = 10.f;
    bool m_shooting = false;  // preset true: fires from the moment it becomes active
    float m_scale = 1.f;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_bullet", &Shoot::m_bullet)
            .Field("m_bulletTime", &Shoot::m_bulletTime)
            .Field("m_spawnPoint", &Shoot::m_spawnPoint)
            .Field("m_force", &Shoot::m_force)
            .Field("m_shooting", &Shoot::m_shooting)
            .Field("m_scale", &Shoot::m_scale);
    }

    void OnEnable() override;
    /// Reads the projectile scale from the crew scale.
    void Start() override;

    void handleWeapon() override;
    void StopWeapon() override;

    /// Every m_bulletTime ± 0.1 s fires one projectile, while m_shooting.
    Ink::Task ShootBullet();
    /// Spawns one projectile at the spawn point, moving along its right axis at m_force.
    void Fire();
};
