/*
 * Adds a coin price to a cosmetic; reflection loads the inherited fields first, then the price.
 */
#pragma once
#include <cstdint>

#include "rewards/CosmeticData.h"

namespace TamGameplay {

/// A cosmetic bought with coins.
class CosmeticDataPurchasable : public CosmeticData {
public:
    // Reflected starting value; CosmeticManager may overwrite it in memory from a price list.
    int32_t price = 0;

    template <class B>
    static void Reflect(B& b) {
        CosmeticData::Reflect(b);
        b.Field("price", &CosmeticDataPurchasable::price);
    }
};

}  // namespace TamGameplay
