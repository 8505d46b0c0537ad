/*
 * Drives the enemy vehicle with a coroutine, started on enable, that alternates waiting with Move
 * and Stop from TyreManager. The end of the fight reaches the inherited StopGame through the
 * GameFinished event.
 */
#include "battle/Enemy.h"

#include "battle/BattleDirectory.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "flow/GameplayEvents.h"
#include "services/ConfigParams.h"

using namespace Ink;
using TamGameplay::GameplayEvents;

INK_REGISTER_TYPE(Enemy);

void Enemy::Awake() { GameplayEvents::GameFinished += Callback<void(bool)>(static_cast<TyreManager*>(this), &TyreManager::StopGame); }

// Must name the same object and method as Awake for the removal to match.
void Enemy::OnDestroy() { GameplayEvents::GameFinished -= Callback<void(bool)>(static_cast<TyreManager*>(this), &TyreManager::StopGame); }

void Enemy::OnEnable() { StartCoroutine(MoveVehicle()); }

void Enemy::Start() {
    TyreManager::Start();
    BattleDirectory::SetEnemy(FirstTyre());
    m_force = ConfigParams::Instance()->EnemyForce;
}

Task Enemy::MoveVehicle() {
    while (m_canFight) {
        Log::Debug("move");
        // With the default fields this waits 1 to 3 s, and the drive below lasts 0.5 to 1.5 s.
        co_await WaitForSeconds{m_coolDown + Random::Range(-1.f, 1.f)};
        Move({-Random::Range(-0.5f, 1.f), 0.f, 0.f});
        co_await WaitForSeconds{m_attackTime + Random::Range(-0.5f, 0.5f)};
        Stop();
    }
}
