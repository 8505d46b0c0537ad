#pragma once
#include "engine/core/Callback.h"

namespace TamGameplay {

/// Currency ids of the studio's market.
class Currencies {
public:
    static constexpr const char* CURRENCY_COINS = "coin";
};

/// What the studio's market tells the game: balances or products changed. A market service raises
/// these; this build has none, so nothing does. Main thread only.
class Market {
public:
    Market() = delete;
    static inline Ink::CallbackList<void()> CurrencyUpdated;
    static inline Ink::CallbackList<void()> ProductPurchased;
    static inline Ink::CallbackList<void()> ProductsFetched;
};

}  // namespace TamGameplay
