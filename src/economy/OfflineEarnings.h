#pragma once
#include <cstdint>

namespace TamGameplay {

/// The payout of offline earnings, for the pop-up that shows and pays it.
class OfflineEarnings {
public:
    static constexpr const char* OFFLINE_EARNINGS_DESCRIPTION = "offline_earnings";
    static constexpr const char* REWARD_TYPE = "collect";

    OfflineEarnings() = delete;

    /// Coins for time seconds away: whole minutes times the income rounded to nearest (ties to
    /// even), in 64 bits, never below 0 and pinned to the largest amount.
    static int64_t Amount(int64_t time, float earningsPerMinute);
    /// Resets the away stamp, then pays amount (not below 0) to the bank as "offline_earnings" / "collect".
    static void Collect(int64_t amount);
};

}  // namespace TamGameplay
