#pragma once
#include <cstdint>
#include <vector>

#include "engine/resources/Resources.h"

namespace TamGameplay {

/// The XP table of an experience component: one target per level.
class ExpData : public Ink::Asset {
public:
    struct LevelData {
        /// XP at which this level is complete (a total or a per-level amount, see Experience).
        int32_t nextLevelXP = 0;

        template <class B>
        static void Reflect(B& b) {
            b.Field("nextLevelXP", &LevelData::nextLevelXP);
        }
    };

    std::vector<LevelData> levelData;

    template <class B>
    static void Reflect(B& b) {
        b.Field("levelData", &ExpData::levelData);
    }
};

}  // namespace TamGameplay
