/*
 * Runs a coroutine that waits, fires and repeats while m_shooting is set; handleWeapon starts it
 * on demand, OnEnable when the flag is already set.
 */
#include "battle/Shoot.h"

#include "battle/BattleSfx.h"
#include "battle/Characters.h"
#include "battle/Weapon.h"

#include "engine/base/Random.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/world/Rigidbody.h"
#include "services/ConfigParams.h"

using namespace Ink;

INK_REGISTER_TYPE(Shoot);

void Shoot::OnEnable() {
    if (m_shooting) StartCoroutine(ShootBullet());
}

// A crew scale of 0.7 gives projectiles scale 1, and 1.4 gives 2; this replaces any authored
// m_scale.
void Shoot::Start() { m_scale = ConfigParams::Instance()->characterScale / 0.7f; }

void Shoot::handleWeapon() {
    m_shooting = true;
    StartCoroutine(ShootBullet());
}

void Shoot::StopWeapon() { m_shooting = false; }

Task Shoot::ShootBullet() {
    while (m_shooting) {
        // The wait comes first, so with m_bulletTime 1 the opening shot falls 0.9 to 1.1 s after
        // the start.
        co_await WaitForSeconds{m_bulletTime + Random::Range(-0.1f, 0.1f)};
        Fire();
    }
}

void Shoot::Fire() {
    Transform* at = m_spawnPoint.Get();
    const Prefab* prefab = m_bullet.Get();
    if (!at || !prefab) return;
    GameObject* bullet = Instantiate(prefab, at->position(), at->rotation());
    if (!bullet) return;
    bullet->transform()->SetLocalScale(Vec::One() * m_scale);
    // The side comes from the Characters on this object; without one the prefab's own value stays.
    if (auto* weapon = bullet->GetComponent<Weapon>())
        if (const auto* crew = GetComponent<Characters>()) weapon->m_player = crew->m_player;
    if (auto* body = bullet->GetComponent<Rigidbody>()) body->SetVelocity(bullet->transform()->right() * m_force);
    BattleSfx::Play(BattleSound::Shot);
}
