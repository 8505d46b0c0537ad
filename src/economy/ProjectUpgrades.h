#pragma once

namespace TamGameplay {

/// The game's upgrade names.
class ProjectUpgrades {
public:
    static constexpr const char* OFFLINE_EARNINGS = "offline_earnings";
    static constexpr const char* UPGRADE_EXAMPLE0 = "example_0";
    static constexpr const char* UPGRADE_EXAMPLE1 = "example_1";
};

}  // namespace TamGameplay
