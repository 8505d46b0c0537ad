/*
 * Wears a block part down with weapon hits and, at the last one, spawns the break effect and
 * destroys the parent block, or itself when it has no parent.
 */
#include "battle/Chunk.h"

#include <limits>

#include "battle/Weapon.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/world/Collider.h"
#include "services/ConfigParams.h"

using namespace Ink;

INK_REGISTER_TYPE(Chunk);

void Chunk::Start() {
    const ConfigParams& cfg = *ConfigParams::Instance();
    puff = cfg.Puff;
    m_noofhit = cfg.noOfHit;
}

void Chunk::OnTriggerEnter(Collider* other) {
    if (!other) return;
    Weapon* weapon = other->gameObject()->GetComponent<Weapon>();
    if (!weapon || (m_playerShield && weapon->m_player)) return;
    if (m_noofhit > std::numeric_limits<int>::min()) --m_noofhit;  // the configured count may be the lowest int
    weapon->DestroyBullet();
    // Unlike a crew member's count, 0 already breaks it: with 3 configured, the third hit does.
    if (m_noofhit > 0) return;
    if (const Prefab* effect = puff.Get()) Instantiate(effect, transform()->position(), Quat::Identity());
    Transform* block = transform()->parent();
    Destroy(block ? block->gameObject() : gameObject());
}
