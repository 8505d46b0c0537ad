/*
 * Keeps the battle handles as Ref and passes the same pointer on to GameManager if one exists at
 * that moment; a manager created later has to be told by another call.
 */
#include "battle/BattleDirectory.h"

#include "battle/PlatFormContainer.h"
#include "flow/GameManager.h"

using namespace Ink;
using TamGameplay::GameManager;

namespace {
Ref<PlatFormContainer> s_platform;
}  // namespace

PlatFormContainer* BattleDirectory::PLatform() { return s_platform.Get(); }

void BattleDirectory::SetPLatform(PlatFormContainer* container) {
    s_platform = Ref<PlatFormContainer>(container);
    if (GameManager::Exist()) GameManager::Instance()->SetPLatform(container);
}

void BattleDirectory::SetPlayer(Transform* firstTyre) {
    s_player = Ref<Transform>(firstTyre);
    if (GameManager::Exist()) GameManager::Instance()->SetPlayer(firstTyre);
}

void BattleDirectory::SetEnemy(Transform* firstTyre) {
    s_enemy = Ref<Transform>(firstTyre);
    if (GameManager::Exist()) GameManager::Instance()->SetEnemy(firstTyre);
}

// Resets the handles held here and leaves what was passed to GameManager as it is.
void BattleDirectory::Clear() {
    s_platform.Reset();
    s_player.Reset();
    s_enemy.Reset();
}
