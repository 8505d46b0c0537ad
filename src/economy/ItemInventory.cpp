/*
 * Keeps one inventory's unlocked, equipped, skipped and seen item ids in memory and mirrors them
 * to the Tamsel store under the inventory's id. ConfigureSystem has to come first: it sets that id
 * and loads the lists, and a Save before it would write under the wrong id. The mutating methods
 * then edit the lists, and most of them save at once and raise an event. The unlocked ids live
 * twice, as an ordered list for the store and as a set for lookups, so both must change together.
 */
#include "economy/ItemInventory.h"

#include <algorithm>

#include "economy/InventoryItemData.h"
#include "engine/base/Log.h"
#include "services/Canopy.h"
#include "services/Tamsel.h"

namespace TamGameplay {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

void ItemInventory::ConfigureSystem(const InventoryItemData* defaultItem, const std::string& inventoryID) {
    ConfigureSystem(std::vector<const InventoryItemData*>{defaultItem}, inventoryID);
}

void ItemInventory::ConfigureSystem(const std::vector<const InventoryItemData*>& defaultItems,
                                    const std::string& inventoryID) {
    std::vector<std::string> ids;
    // Null entries are skipped, so a null default item amounts to having no defaults.
    for (const InventoryItemData* item : defaultItems)
        if (item) ids.push_back(item->clientID);
    ConfigureSystem(ids, inventoryID);
}

void ItemInventory::ConfigureSystem(const std::vector<std::string>& defaultItems, const std::string& inventoryID) {
    // The id and all four lists must be in place before anything below calls Save, which rewrites
    // every list and would otherwise overwrite stored ones with empty ones.
    m_inventoryId = inventoryID;
    m_unlockedItems = Tamsel::GetList<std::string>(UNLOCKED_ITEMS_KEY, {}, m_inventoryId);
    m_equippedItems = Tamsel::GetList<std::string>(EQUIPPED_ITEMS_KEY, {}, m_inventoryId);
    m_skippedItems = Tamsel::GetList<std::string>(SKIPPED_ITEMS_KEY, {}, m_inventoryId);
    m_seenItems = Tamsel::GetList<std::string>(SEEN_ITEMS_KEY, {}, m_inventoryId);
    // HasUnlockedItem reads this set, and both the ownership filter and the Equip call below
    // depend on it.
    m_unlockedSet = {m_unlockedItems.begin(), m_unlockedItems.end()};
    // Only what is owned can be worn: a stored equip of anything else is dropped, with a word. The
    // defaults are the game's own choice and may be worn before they are owned.
    std::string dropped;
    // With a and b unlocked, d the default and a, c, d stored as equipped, only c is dropped and
    // named in the warning.
    auto notOwned = [&](const std::string& id) {
        if (HasUnlockedItem(id) || Contains(defaultItems, id)) return false;
        dropped += (dropped.empty() ? "'" : ", '") + id + "'";
        return true;
    };
    m_equippedItems.erase(std::remove_if(m_equippedItems.begin(), m_equippedItems.end(), notOwned), m_equippedItems.end());
    if (!dropped.empty())
        Ink::Log::Warning("Inventory '" + m_inventoryId + "': unequipped " + dropped + ", which the player does not own");

    const std::string current = Tamsel::GetString(CURRENT_COSMETIC_KEY, {}, m_inventoryId);
    // A single id stored under this key is moved into the equipped list. Equip ignores it when it
    // is not owned or already worn; the key is deleted either way, so this happens once.
    if (!current.empty()) {
        Equip(current);
        TamCore::Canopy::Core().DeleteKey(CURRENT_COSMETIC_KEY, m_inventoryId);
    }

    // A player who owns something gets the defaults only when nothing is equipped, and they are
    // worn without being unlocked. A player who owns nothing is granted them: unlocked, equipped
    // and already seen.
    if (!m_unlockedItems.empty()) {
        if (m_equippedItems.empty())
            m_equippedItems.insert(m_equippedItems.end(), defaultItems.begin(), defaultItems.end());
    } else {
        for (const std::string& id : defaultItems) {
            m_unlockedItems.push_back(id);
            m_equippedItems.push_back(id);
            m_seenItems.push_back(id);
        }
    }
    // Rebuilt because the branch above may have added the defaults to the list.
    m_unlockedSet = {m_unlockedItems.begin(), m_unlockedItems.end()};
    Save();
}

void ItemInventory::UnlockItem(const std::string& clientID) {
    // Ignoring owned ids keeps repeated unlocks from adding duplicates or raising the event again.
    if (clientID.empty() || HasUnlockedItem(clientID)) return;
    m_unlockedItems.push_back(clientID);
    m_unlockedSet.insert(clientID);
    m_seenItems.push_back(clientID);
    SendItemUnlockedEvent(clientID, m_inventoryId);
    Save();
}

// Adds to what is worn without taking anything off, so several items can be equipped at once. The
// save precedes the event, so listeners find the store up to date.
void ItemInventory::Equip(const std::string& clientID) {
    if (!HasUnlockedItem(clientID) || HasEquippedItem(clientID)) return;
    m_equippedItems.push_back(clientID);
    Save();
    SendItemEquippedEvent(clientID, m_inventoryId);
}

void ItemInventory::UnEquip(const std::string& clientID) {
    if (!HasUnlockedItem(clientID) || !HasEquippedItem(clientID)) return;
    // The find cannot miss, since HasEquippedItem has just confirmed the id is in the list.
    m_equippedItems.erase(std::find(m_equippedItems.begin(), m_equippedItems.end(), clientID));
    Save();
    SendItemUnEquippedEvent(clientID, m_inventoryId);
}

// Raises no ItemUnEquipped events. The emptied list is filled with the defaults at the next
// ConfigureSystem.
void ItemInventory::UnEquipAll() {
    m_equippedItems.clear();
    Save();
}

// Leaves the equipped list alone; the next ConfigureSystem drops the id from there unless it is a
// default.
void ItemInventory::LockItemWithClientId(const std::string& clientID) {
    auto it = std::find(m_unlockedItems.begin(), m_unlockedItems.end(), clientID);
    if (it == m_unlockedItems.end()) return;
    m_unlockedItems.erase(it);
    // A duplicate left in a stored list keeps the id unlocked.
    if (std::find(m_unlockedItems.begin(), m_unlockedItems.end(), clientID) == m_unlockedItems.end())
        m_unlockedSet.erase(clientID);
    Save();
}

void ItemInventory::SkipItemWithClientID(const std::string& clientID) {
    // A skipped item also counts as seen. Empty or owned ids change no list and raise no event.
    if (!clientID.empty() && !HasUnlockedItem(clientID)) {
        m_skippedItems.push_back(clientID);
        m_seenItems.push_back(clientID);
        SendItemSkippedEvent(clientID, m_inventoryId);
    }
    Save();
}

void ItemInventory::ClearSkippedItems() {
    m_skippedItems.clear();
    Save();
}

// Changes memory only; the removal reaches the store with the next Save.
void ItemInventory::RemoveFromSeenItems(const std::string& clientID) {
    auto it = std::find(m_seenItems.begin(), m_seenItems.end(), clientID);
    if (it != m_seenItems.end()) m_seenItems.erase(it);
}

bool ItemInventory::HasUnlockedItem(const std::string& clientID) const {
    // An empty id counts as not owned even if a stored list contains one.
    return !clientID.empty() && m_unlockedSet.count(clientID) > 0;
}
bool ItemInventory::HasSkippedItem(const std::string& clientID) const {
    return !clientID.empty() && Contains(m_skippedItems, clientID);
}
bool ItemInventory::HasEquippedItem(const std::string& clientID) const {
    return !clientID.empty() && Contains(m_equippedItems, clientID);
}

// Writes all four lists whatever changed, then commits them with one Tamsel::Save.
void ItemInventory::Save() {
    Tamsel::SetList(UNLOCKED_ITEMS_KEY, m_unlockedItems, m_inventoryId);
    Tamsel::SetList(EQUIPPED_ITEMS_KEY, m_equippedItems, m_inventoryId);
    Tamsel::SetList(SKIPPED_ITEMS_KEY, m_skippedItems, m_inventoryId);
    Tamsel::SetList(SEEN_ITEMS_KEY, m_seenItems, m_inventoryId);
    Tamsel::Save();
}

// The inventory id goes along so that a listener can tell which inventory changed.
void ItemInventory::SendItemEquippedEvent(const std::string& clientID, const std::string& inventoryID) {
    if (ItemEquipped.Count() > 0) ItemEquipped.Raise(clientID, inventoryID);
}
void ItemInventory::SendItemUnEquippedEvent(const std::string& clientID, const std::string& inventoryID) {
    if (ItemUnEquipped.Count() > 0) ItemUnEquipped.Raise(clientID, inventoryID);
}
void ItemInventory::SendItemUnlockedEvent(const std::string& clientID, const std::string& inventoryID) {
    if (ItemUnlocked.Count() > 0) ItemUnlocked.Raise(clientID, inventoryID);
}
void ItemInventory::SendItemSkippedEvent(const std::string& clientID, const std::string& inventoryID) {
    if (ItemSkipped.Count() > 0) ItemSkipped.Raise(clientID, inventoryID);
}

}  // namespace TamGameplay
