#pragma once
#include <string>

namespace TamGameplay {

class InventoryItemData;

/// A source of items that progress rewards hand out (the customisation model, the cosmetics).
class IProgressRewardable {
public:
    virtual ~IProgressRewardable() = default;
    virtual bool HasUnlockedAllProgressRewardItems() const = 0;
    /// The next item to offer, or null when none is left. Valid for the current call.
    virtual InventoryItemData* GetNextProgressRewardUnlock() const = 0;
    virtual void UnlockItemWithClientId(const std::string& clientID, bool equip) = 0;
    virtual void SkipItemWithClientId(const std::string& clientID) = 0;
};

}  // namespace TamGameplay
