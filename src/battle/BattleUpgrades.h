#pragma once

/// The upgrades the player buys between fights, as the battle reads them: each falls back to the
/// configured tuning value while no upgrade of that name is registered.
class BattleUpgrades {
public:
    static constexpr const char* CREW_TOUGHNESS = "CrewToughness";
    static constexpr const char* INK_SUPPLY = "InkSupply";
    static constexpr const char* ENGINE_POWER = "EnginePower";

    /// Hits a crew member of the player's survives.
    static int CrewHits(int configured);
    /// The ink supply relative to a full gauge of the configured rate (1 = as configured).
    static float InkFactor();
    /// The player's drive force.
    static float DriveForce(float configured);

private:
    /// The current value of the upgrade, or nothing when it is not registered.
    static bool Value(const char* name, float& value);
};
