#pragma once
#include <string>

#include "economy/InventoryItemData.h"

namespace TamGameplay {

/// One look of the single-slot cosmetics.
class CosmeticData : public InventoryItemData {
public:
    /// Display name shown by the unlock pop-up.
    std::string localKey;
    /// The look's template object.
    Ink::PrefabRef gameObject;
    /// Sprite of the cosmetic button; displayImage when empty.
    std::string buttonImage;

    template <class B>
    static void Reflect(B& b) {
        InventoryItemData::Reflect(b);
        b.Field("localKey", &CosmeticData::localKey)
            .Field("gameObject", &CosmeticData::gameObject)
            .Field("buttonImage", &CosmeticData::buttonImage);
    }
};

}  // namespace TamGameplay
