#pragma once
#include "economy/BaseBank.h"

namespace TamGameplay {

/// The bank for builds whose currency the studio's market holds: it keeps no balance (every
/// currency reads 0), reports operations to analytics and rebroadcasts the balance whenever the
/// market reports a change. An empty currency id means m_defaultCurrency.
class PeltoBank : public BaseBank {
public:
    static constexpr const char* OVERRIDE_MONEY_DESCRIPTION = "OverrideMoney";

    void AddMoney(int64_t money, const std::optional<std::string>& context = std::string("none"),
                  const std::string& rewardType = "collect", const std::string& currencyID = {}) override;
    void OverrideMoney(int64_t money, const std::string& currencyId = {}) override;
    bool Purchase(int64_t cost, const std::string& description = {}, const std::string& currencyID = {}) override;
    int64_t Money(const std::string& currencyID = {}) override;

    /// Drops the market and stage-earnings subscriptions, then the base clean-up.
    void OnDestroy() override;

    /// The currency used when a call names none.
    std::string m_defaultCurrency;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_defaultCurrency", &PeltoBank::m_defaultCurrency);
    }

protected:
    void Init() override;

private:
    const std::string& Currency(const std::string& currencyID) const;
    void HandleMarketEvent();
};

}  // namespace TamGameplay
