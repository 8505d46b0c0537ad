#pragma once
#include <string>

namespace TamGameplay {

/// The "progress_reward" analytics event: string 0 = item id, bool 0 = rewarded; sent at once.
class ProgressRewardAnalytics {
public:
    static constexpr const char* EVENT_NAME = "progress_reward";
    static void Send(const std::string& clientID, bool rewarded);
};

}  // namespace TamGameplay
