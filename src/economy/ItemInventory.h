#pragma once
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Callback.h"
#include "flow/GameplayEvents.h"

namespace TamGameplay {

class InventoryItemData;

/// Which item ids of one inventory are unlocked, equipped, skipped and seen. The four lists are
/// kept in the key-value store with the inventory id as sub key and written to the device after
/// every change. Usable after ConfigureSystem; a plain object that lives as long as its owner.
/// Main thread only.
class ItemInventory {
public:
    /// (clientID, inventoryID).
    using StringDelegate = Ink::Callback<void(const std::string&, const std::string&)>;

    static constexpr const char* UNLOCKED_ITEMS_KEY = "unlocked_items";
    static constexpr const char* EQUIPPED_ITEMS_KEY = "equiped_items";
    static constexpr const char* SKIPPED_ITEMS_KEY = "skipped_items";
    static constexpr const char* SEEN_ITEMS_KEY = "seen_cosmetics";
    /// Older layout: the single equipped id, moved to the equipped list once.
    static constexpr const char* CURRENT_COSMETIC_KEY = "current_cosmetic";

    static inline EventList<void(const std::string&, const std::string&), ItemInventory> ItemEquipped;
    static inline EventList<void(const std::string&, const std::string&), ItemInventory> ItemUnEquipped;
    static inline EventList<void(const std::string&, const std::string&), ItemInventory> ItemUnlocked;
    static inline EventList<void(const std::string&, const std::string&), ItemInventory> ItemSkipped;

    /// Loads the lists of inventoryID, moves an older single equipped id over, unlocks and equips
    /// the defaults on first use (or equips them when nothing is equipped), and saves. Null items are skipped.
    void ConfigureSystem(const InventoryItemData* defaultItem, const std::string& inventoryID);
    void ConfigureSystem(const std::vector<const InventoryItemData*>& defaultItems, const std::string& inventoryID);
    void ConfigureSystem(const std::vector<std::string>& defaultItems, const std::string& inventoryID);

    /// Unlocks (and marks seen) a new non-empty id; raises ItemUnlocked and saves.
    void UnlockItem(const std::string& clientID);
    /// Equips an unlocked id that is not equipped; saves and raises ItemEquipped.
    void Equip(const std::string& clientID);
    /// Unequips an unlocked, equipped id; saves and raises ItemUnEquipped.
    void UnEquip(const std::string& clientID);
    /// Clears the equipped list and saves; raises nothing.
    void UnEquipAll();
    /// Removes an unlocked id from the unlocked list (equipped is untouched) and saves.
    void LockItemWithClientId(const std::string& clientID);
    /// Appends a non-empty, locked id to skipped and seen (again if already there) and raises
    /// ItemSkipped; saves in every case.
    void SkipItemWithClientID(const std::string& clientID);
    /// Clears the skipped list and saves.
    void ClearSkippedItems();
    /// Removes the first occurrence from seen; written by the next save.
    void RemoveFromSeenItems(const std::string& clientID);

    /// Membership; false for an empty id.
    bool HasUnlockedItem(const std::string& clientID) const;
    bool HasSkippedItem(const std::string& clientID) const;
    bool HasEquippedItem(const std::string& clientID) const;
    /// List sizes and the lists themselves (valid until the next change).
    int32_t NumberOfItemsUnlocked() const { return static_cast<int32_t>(m_unlockedItems.size()); }
    int32_t NumberOfCosmeticsSkipped() const { return static_cast<int32_t>(m_skippedItems.size()); }
    int32_t GetSeenItemsCount() const { return static_cast<int32_t>(m_seenItems.size()); }
    const std::vector<std::string>& GetEquippedItems() const { return m_equippedItems; }
    const std::vector<std::string>& GetUnlockedItems() const { return m_unlockedItems; }
    const std::vector<std::string>& GetSkippedItems() const { return m_skippedItems; }
    const std::vector<std::string>& GetSeenItems() const { return m_seenItems; }
    const std::string& GetInventoryId() const { return m_inventoryId; }

    /// Raise the matching event when anybody listens.
    static void SendItemEquippedEvent(const std::string& clientID, const std::string& inventoryID);
    static void SendItemUnEquippedEvent(const std::string& clientID, const std::string& inventoryID);
    static void SendItemUnlockedEvent(const std::string& clientID, const std::string& inventoryID);
    static void SendItemSkippedEvent(const std::string& clientID, const std::string& inventoryID);

private:
    void Save();

    std::string m_inventoryId;
    std::vector<std::string> m_unlockedItems;
    std::vector<std::string> m_skippedItems;
    std::vector<std::string> m_seenItems;
    std::vector<std::string> m_equippedItems;
    // Membership of m_unlockedItems: shop badges ask it for every item on every balance change.
    std::unordered_set<std::string> m_unlockedSet;
};

}  // namespace TamGameplay
