#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class PlatFormContainer;

/// Where the battle's parts find each other's vehicles: the stage's platform container and the
/// first tyres of the player's and the enemy's driving vehicles. Writes also reach the
/// play-through manager's PLatform, Player and Enemy when one exists. Handles read as none once
/// the stage that set them is unloaded.
class BattleDirectory {
public:
    BattleDirectory() = delete;

    static PlatFormContainer* PLatform();
    static Ink::Transform* Player() { return s_player.Get(); }
    static Ink::Transform* Enemy() { return s_enemy.Get(); }
    static void SetPLatform(PlatFormContainer* container);
    static void SetPlayer(Ink::Transform* firstTyre);
    static void SetEnemy(Ink::Transform* firstTyre);
    /// Forgets all three (tests).
    static void Clear();

private:
    static inline Ink::Ref<Ink::Transform> s_player;
    static inline Ink::Ref<Ink::Transform> s_enemy;
};
