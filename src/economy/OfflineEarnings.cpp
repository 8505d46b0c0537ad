/*
 * Works out the coins for time spent away and pays them through the bank, resetting the upgrade
 * registry's away time first.
 */
#include "economy/OfflineEarnings.h"

#include <algorithm>

#include "economy/AmountMath.h"
#include "economy/BaseBank.h"
#include "economy/UpgradeManager.h"

namespace TamGameplay {

int64_t OfflineEarnings::Amount(int64_t time, float earningsPerMinute) {
    // 150 seconds at 12.5 per minute count as 2 minutes at 12 coins, so 24; negative time or
    // income gives 0.
    const int64_t minutes = std::max<int64_t>(time / 60, 0);
    const int64_t perMinute = std::max<int64_t>(AmountMath::RoundHalfEven(earningsPerMinute), 0);
    return AmountMath::Mul(minutes, perMinute);
}

void OfflineEarnings::Collect(int64_t amount) {
    if (UpgradeManager* upgrades = UpgradeManager::Instance()) upgrades->ResetOfflineTime();
    if (BaseBank* bank = BaseBank::Instance())
        bank->AddMoney(std::max<int64_t>(amount, 0), std::string(OFFLINE_EARNINGS_DESCRIPTION), REWARD_TYPE);
}

}  // namespace TamGameplay
