/*
 * Wears a platform down by weapon hits; the last hit plays the break sound and effect, kills the
 * crew on it and removes it.
 */
#include "battle/PLatFormId.h"

#include <limits>

#include "battle/BattleSfx.h"
#include "battle/Characters.h"
#include "battle/Weapon.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/world/Collider.h"
#include "services/ConfigParams.h"

using namespace Ink;

INK_REGISTER_TYPE(PLatFormId);

void PLatFormId::Start() {
    const ConfigParams& cfg = *ConfigParams::Instance();
    puff = cfg.Puff;
    count = cfg.noOfHit;
}

void PLatFormId::OnTriggerEnter(Collider* other) {
    if (!other) return;
    Weapon* weapon = other->gameObject()->GetComponent<Weapon>();
    if (!weapon) return;
    weapon->DestroyBullet();
    if (count > std::numeric_limits<int>::min()) --count;  // the configured count may be the lowest int
    // With noOfHit at 2, the first hit leaves 1 and only sounds; the second reaches 0 and breaks
    // the platform. A configured 0 or less breaks at once.
    if (count > 0) {
        BattleSfx::Play(BattleSound::Hit);
        return;
    }
    BattleSfx::Play(BattleSound::PlatformBreak);
    if (const Prefab* effect = puff.Get()) Instantiate(effect, transform()->position(), Quat::Identity());
    // Every crew member fixed to the platform goes down with it.
    for (Characters* crew : gameObject()->GetComponentsInChildren<Characters>(true)) crew->Die();
    Destroy(gameObject());
}
