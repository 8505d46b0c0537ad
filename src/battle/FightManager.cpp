/*
 * Keeps the score of the fight from global events and decides its end. Spawn and death reports
 * change the two counts, the drive report starts the judging, and Kill, OnDrive and Update can
 * each call Finish. Finish raises GameFinished and starts the delay that leads to Restart.
 */
#include "battle/FightManager.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "flow/GameManager.h"
#include "flow/GameplayEvents.h"
#include "motion/CoroutineUtils.h"

using namespace Ink;
using TamGameplay::CoroutineUtils;
using TamGameplay::GameplayEvents;

INK_REGISTER_TYPE(FightManager);

void FightManager::Awake() {
    // The spawn and death events serve both sides; their bool is true for the player's crew.
    GameplayEvents::SpwanPlayer += Callback<void(bool)>(this, &FightManager::AddCharacter);
    GameplayEvents::PlayerDie += Callback<void(bool)>(this, &FightManager::Kill);
    GameplayEvents::DriveVehicle += Callback<void()>(this, &FightManager::OnDrive);
}

void FightManager::OnDestroy() {
    GameplayEvents::SpwanPlayer -= Callback<void(bool)>(this, &FightManager::AddCharacter);
    GameplayEvents::PlayerDie -= Callback<void(bool)>(this, &FightManager::Kill);
    GameplayEvents::DriveVehicle -= Callback<void()>(this, &FightManager::OnDrive);
}

void FightManager::Update() {
    // The stall clock runs only between the drive and the end of the fight.
    if (!m_driving || m_finished) return;
    m_sinceLastDeath += Time::deltaTime();
    if (m_sinceLastDeath < m_stallSeconds) return;
    Log::Info("Fight stalled: no one fell for " + std::to_string(static_cast<int>(m_stallSeconds)) +
              " s; the side with more crew standing wins");
    // True means the player lost: 3 against 2 gives false, while 2 against 2 gives true.
    Finish(playerCount <= EnemyCount);
}

void FightManager::AddCharacter(bool isPlayer) {
    if (isPlayer) playerCount += 1;
    else EnemyCount += 1;
}

void FightManager::Kill(bool isPlayer) {
    if (m_finished) return;
    int enemies = EnemyCount;
    if (isPlayer) playerCount -= 1;
    else enemies = --EnemyCount;
    // A death on either side restarts the stall clock.
    m_sinceLastDeath = 0.f;
    // Before the drive the enemy crew is not out yet: a crew member lost while placing ends nothing.
    if (!m_driving) return;
    // The enemy count is tested first, so if both stand at zero the player wins.
    if (enemies <= 0) Finish(false);
    else if (playerCount <= 0) Finish(true);
}

void FightManager::OnDrive() {
    // A repeated drive report must not reset the stall clock.
    if (m_driving) return;
    m_driving = true;
    m_sinceLastDeath = 0.f;
    if (!m_finished && playerCount <= 0) Finish(true);
}

void FightManager::Finish(bool playerLost) {
    // Set before the event goes out, so a death reported by one of its handlers returns early in
    // Kill and cannot finish the fight twice.
    m_finished = true;
    Log::Info(playerLost ? "Fight over: the enemy wins" : "Fight over: the player wins");
    GameplayEvents::GameFinished.Invoke(playerLost);
    LoadLevel();
}

void FightManager::LoadLevel() {
    StartCoroutine(CoroutineUtils::Delay(1.f, Callback<void()>(this, &FightManager::Restart)));
}

void FightManager::Restart() {
    if (s_restartHook) {
        s_restartHook();
        return;
    }
    if (TamGameplay::GameManager::Exist()) {
        TamGameplay::GameManager::Instance()->Restart();
        return;
    }
    Scene* scene = gameObject()->GetScene();
    if (!scene) return;
    Log::Info("FightManager: no restart hook set; reloading the scene " + scene->name());
    SceneManager::LoadSceneAsync(scene->name(), LoadSceneMode::Single);
}
