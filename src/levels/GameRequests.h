#pragma once
#include <string>
#include <vector>

namespace GameRequests {

/// A level as a server would list it; the local level source produces none.
struct Level {
    std::string category;
    std::string levelType;
    std::string clientID;
    std::vector<std::string> stageIDs;
};

struct LevelOrder {
    std::vector<std::string> orderedLevelIDs;
};

}  // namespace GameRequests
