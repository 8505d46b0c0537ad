#pragma once
#include <string>

namespace Ink {

/// Group indices every mixer starts with; the game's channel numbers follow this order.
inline constexpr int GROUP_MASTER = 0;
inline constexpr int GROUP_MUSIC = 1;
inline constexpr int GROUP_EFFECTS = 2;

/// The main thread's description of one mixer group. A group's output passes through its parent,
/// so the gain heard is the product of the gains up to the master group.
struct AudioGroup {
    std::string name;
    int parent = -1;    // -1 only for the master group; always a lower index otherwise
    float gain = 1.f;   // linear, the target of the latest change
};

}  // namespace Ink
