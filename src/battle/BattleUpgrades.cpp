/*
 * Reads upgrades by name through Value and turns them into battle numbers, falling back when the
 * manager is absent, the name is unregistered or the value is not finite.
 */
#include "battle/BattleUpgrades.h"

#include <cmath>

#include "economy/UpgradeManager.h"

using TamGameplay::UpgradeManager;

bool BattleUpgrades::Value(const char* name, float& value) {
    if (!UpgradeManager::Exist()) return false;
    UpgradeManager* upgrades = UpgradeManager::Instance();
    if (!upgrades->IsRegistered(name)) return false;
    const float v = upgrades->GetValue(name);
    if (!std::isfinite(v)) return false;
    value = v;
    return true;
}

int BattleUpgrades::CrewHits(int configured) {
    float hits = 0.f;
    if (!Value(CREW_TOUGHNESS, hits)) return configured;
    // The fraction is cut off: 2.9 gives 2.
    return hits < 0.f ? 0 : static_cast<int>(hits);
}

float BattleUpgrades::InkFactor() {
    float percent = 0.f;
    // Below a sliver the supply would be gone before the first point is drawn.
    if (!Value(INK_SUPPLY, percent) || percent <= 1.f) return 1.f;
    return percent / 100.f;
}

float BattleUpgrades::DriveForce(float configured) {
    float percent = 0.f;
    // Zero percent is accepted and gives no force at all; 150 percent of a configured 40 gives 60.
    if (!Value(ENGINE_POWER, percent) || percent < 0.f) return configured;
    return configured * percent / 100.f;
}
