#pragma once
#include <cstdint>

#include "economy/InventoryItemData.h"
#include "rewards/ObjectCustomisationCategoryData.h"

namespace TamGameplay {

/// One customisation item: its category, price and how it is obtained.
class ObjectCustomisationItemData : public InventoryItemData {
public:
    /// Owning category (required).
    Ink::AssetRef<ObjectCustomisationCategoryData> category;
    /// Coins; a random unlock overwrites it in memory with the price paid.
    int32_t price = 0;
    /// Unlocked by a rewarded video instead of coins.
    bool isRewardVideo = false;
    /// Owned and equipped from the start.
    bool isDefault = false;
    /// Obtainable only through the category's random unlock.
    bool isRandomUnlock = false;

    /// The category asset, or null when none is set or its file is missing.
    ObjectCustomisationCategoryData* Category() const { return category.Get(); }

    template <class B>
    static void Reflect(B& b) {
        InventoryItemData::Reflect(b);
        b.Field("category", &ObjectCustomisationItemData::category)
            .Field("price", &ObjectCustomisationItemData::price)
            .Field("isRewardVideo", &ObjectCustomisationItemData::isRewardVideo)
            .Field("isDefault", &ObjectCustomisationItemData::isDefault)
            .Field("isRandomUnlock", &ObjectCustomisationItemData::isRandomUnlock);
    }
};

/// Ad location passed when a rewarded video unlocks an item.
struct ObjectCustomisationAdLocations {
    static constexpr const char* UNLOCK_ITEM = "reward_cosmetic";
};

}  // namespace TamGameplay
