#pragma once
#include "economy/BaseBank.h"

#include <set>
#include <string>

namespace TamGameplay {

/// The bank that keeps each currency's balance in the key-value store, under "simple_bank_money"
/// with the currency id as sub key. Changes reach the device with the store's next save.
class LocalBank : public BaseBank {
public:
    static constexpr const char* MONEY_KEY = "simple_bank_money";

    void AddMoney(int64_t money, const std::optional<std::string>& context = std::string("none"),
                  const std::string& rewardType = "collect", const std::string& currencyID = {}) override;
    void OverrideMoney(int64_t money, const std::string& currencyId = {}) override;
    bool Purchase(int64_t cost, const std::string& description = {}, const std::string& currencyID = {}) override;
    int64_t Money(const std::string& currencyID = {}) override;

    /// Base clean-up, then drops the stage-earnings subscriptions.
    void OnDestroy() override;

protected:
    void Init() override;

private:
    void RepairBalance(const std::string& currencyID);
    std::set<std::string> m_checkedBalances;
};

}  // namespace TamGameplay
