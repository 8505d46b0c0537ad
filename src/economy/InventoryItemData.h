#pragma once
#include <string>

#include "engine/resources/Resources.h"

namespace TamGameplay {

/// Base configuration asset of every inventory item: a unique client id and the image shown for it.
class InventoryItemData : public Ink::Asset {
public:
    /// Unique item id; what inventories store.
    std::string clientID;
    /// Sprite path under the asset folder, without extension.
    std::string displayImage;

    template <class B>
    static void Reflect(B& b) {
        b.Field("clientID", &InventoryItemData::clientID).Field("displayImage", &InventoryItemData::displayImage);
    }
};

}  // namespace TamGameplay
