#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"

namespace TamGameplay {

/// One tab of the shop: its items share the equip rule and the random-unlock price list.
class ObjectCustomisationCategoryData : public Ink::Asset {
public:
    /// Unique id; also the sub key of the category's stored values.
    std::string clientID;
    /// Tab icon: sprite path without extension.
    std::string displayImage;
    std::string displayText;
    /// Several items may be equipped at once; equipping then toggles.
    bool multiEquipInSameCategory = false;
    /// Price of the 1st, 2nd, ... random unlock; the last price repeats.
    std::vector<int32_t> randomUnlockPrices;

    template <class B>
    static void Reflect(B& b) {
        b.Field("clientID", &ObjectCustomisationCategoryData::clientID)
            .Field("displayImage", &ObjectCustomisationCategoryData::displayImage)
            .Field("displayText", &ObjectCustomisationCategoryData::displayText)
            .Field("multiEquipInSameCategory", &ObjectCustomisationCategoryData::multiEquipInSameCategory)
            .Field("randomUnlockPrices", &ObjectCustomisationCategoryData::randomUnlockPrices);
    }
};

}  // namespace TamGameplay
