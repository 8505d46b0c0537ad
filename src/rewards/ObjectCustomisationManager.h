#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "economy/ItemInventory.h"
#include "flow/MonoSingleton.h"
#include "rewards/IProgressRewardable.h"
#include "rewards/ObjectCustomisationItemData.h"

namespace TamGameplay {

/// The customisation model: categories and items from data, what is owned, affordable and
/// equipped, the per-category equip rules, the random-unlock prices, and the move of an older
/// save layout. Ownership lives in an ItemInventory with the id "ociid". It takes no money: the
/// shop pays through the bank, then unlocks here. Queries made before the first frame see no
/// grouped items and no ownership. Main thread only.
class ObjectCustomisationManager : public TamCore::Utils::MonoSingleton<ObjectCustomisationManager>,
                                   public IProgressRewardable {
public:
    using Item = ObjectCustomisationItemData;
    using Category = ObjectCustomisationCategoryData;

    static constexpr const char* OBJECT_CUSTOMISATION_INVENTORY_ID = "ociid";
    static constexpr int32_t BACK_UP_COST = 500;
    static constexpr const char* RANDOM_UNLOCK_INDEX_KEY = "object_customisation_random_unlock_index";
    static constexpr const char* LEGACY_EQUIPPED_KEY = "tamgameplay_object_customisation_equipped_items";
    static constexpr const char* LEGACY_UNLOCKED_KEY = "tamgameplay_object_customisation_unlocked_items";
    static constexpr const char* SHOP_EVENT = "shop_cosmetic";

    void Start() override;

    /// Groups m_itemsOrder by category, in list order.
    void SortData();
    /// Loads ownership with the default items, then moves the older layout over.
    void SetupInventory();
    /// Sorts m_itemsOrder by category position (a strict weak order; unplaced items first).
    void SortList();
    /// Positions of the well-formed categories of m_categoryOrder by id (misconfigured ones are logged).
    std::unordered_map<std::string, int> GetCategoryOrder() const;

    /// First known item or category with that id, or null. Valid while the manager lives.
    Item* FindItem(const std::string& clientID) const;
    Category* FindCategory(const std::string& clientID) const;
    bool IsClientIDValid(const std::string& clientID) const;
    /// The item's price; BACK_UP_COST for an unknown id.
    int32_t GetPrice(const std::string& clientID) const;
    bool IsVideoReward(const std::string& clientID) const;
    /// Sprite path of the item, empty when unknown.
    std::string GetItemDisplayImage(const std::string& clientID) const;
    bool HasUnlocked(const std::string& clientID) const { return m_inventory.HasUnlockedItem(clientID); }
    bool IsProgressReward(const Item* item) const { return item && m_progressRewardSet.count(item) > 0; }
    bool IsProgressRewardSkipped(const Item* item) const { return item && m_inventory.HasSkippedItem(item->clientID); }
    bool IsItemMultiEquip(const Item* item) const;
    bool IsEquipped(const std::string& clientID) const { return m_inventory.HasEquippedItem(clientID); }

    /// The category's items in order, default items left out unless m_showDefaultItems.
    std::vector<Item*> GetDataForCategory(const Category* category) const;
    std::vector<Item*> GetLockedItems(const Category* category) const;
    int GetIndexOfCategory(const Category* category) const;
    const std::vector<std::string>& GetEquippedItemsClientIDs() const { return m_inventory.GetEquippedItems(); }
    std::vector<Item*> GetEquippedItems() const;

    /// A video item answers includeRV; any other id whether the bank covers GetPrice.
    bool CanAfford(const std::string& clientID, bool includeRV = false) const;
    bool CanAffordAnyItem(bool includeRV = false) const;
    bool CanAffordItemInCategory(const Category* category, bool includeRV = false) const;
    /// The category's current random-unlock price is affordable and it still has a locked random item.
    bool CanAffordRandomUnlock(const Category* category) const;
    bool CanAffordAnyRandomUnlock() const;
    /// The category's next random-unlock price (the stored index clamped to the list); none without prices.
    std::optional<int32_t> GetRandomUnlockPrice(const Category* category) const;
    /// The priciest locked, affordable, non-video, non-progress item (first on ties), or null.
    Item* FindMostExpensiveAffordableItem() const;
    /// Per category (key order), randomly chosen items: one, or for a multi-equip category 0..n-1.
    std::vector<std::pair<Category*, std::vector<Item*>>> GetRandomItems() const;
    int32_t GetUnlockLevel(const Item* item) const;

    const std::vector<Category*>& Categories() const { return m_categoryOrder; }
    const std::vector<Item*>& ItemsOrder() const { return m_itemsOrder; }
    const std::vector<Item*>& ProgressRewardList() const { return m_progressRewardList; }
    Category* TabToUse() const { return m_tabToUse; }
    void SetTabToUse(Category* category, bool force) { m_tabToUse = category; m_forceTab = force; }
    bool ForceTab() const { return m_forceTab; }
    ItemInventory& Inventory() { return m_inventory; }

    /// Unlocks (optionally equipping), then raises ItemPurchased. Takes no money.
    void PurchaseCustomisation(Item* item, bool equip);
    /// Unlocks (optionally equipping), then reports "shop_cosmetic".
    void UnlockCustomisation(Item* item, bool equip);
    void UnlockCustomisationWithClientID(const std::string& clientID, bool equip);
    void SkipCustomisationWithClientID(const std::string& clientID);
    /// The category's equip rule applied to item; raises ItemEquipped.
    void ToggleEquipped(Item* item) { EquipCustomisation(item); }

    bool HasUnlockedAllProgressRewardItems() const override;
    InventoryItemData* GetNextProgressRewardUnlock() const override;
    void UnlockItemWithClientId(const std::string& clientID, bool equip) override {
        UnlockCustomisationWithClientID(clientID, equip);
    }
    void SkipItemWithClientId(const std::string& clientID) override { SkipCustomisationWithClientID(clientID); }

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_useLocalData", &ObjectCustomisationManager::m_useLocalData)
            .Field("m_categoryOrder", &ObjectCustomisationManager::m_categoryRefs)
            .Field("m_itemsOrder", &ObjectCustomisationManager::m_itemRefs)
            .Field("m_showDefaultItems", &ObjectCustomisationManager::m_showDefaultItems)
            .Field("m_equipAsSingleCategory", &ObjectCustomisationManager::m_equipAsSingleCategory)
            .Field("m_progressRewardList", &ObjectCustomisationManager::m_progressRewardRefs);
    }

protected:
    void Init() override;

private:
    struct Group {
        Category* category = nullptr;
        std::vector<Item*> items;
        std::vector<Item*> randomItems;  // the isRandomUnlock items, for the badge checks
    };
    void EquipCustomisation(Item* item);
    void EquipCustomisationWithClientId(const std::string& clientID);
    void CheckSeenCustomisationInProgressReward();
    void MigrateLegacyLists();
    const Group* FindGroup(const std::string& categoryID) const;
    static void SendShopAnalytics(const Item* item);

    bool m_useLocalData = true;
    std::vector<Ink::AssetRef<Category>> m_categoryRefs;
    std::vector<Ink::AssetRef<Item>> m_itemRefs;
    bool m_showDefaultItems = false;
    bool m_equipAsSingleCategory = false;
    std::vector<Ink::AssetRef<Item>> m_progressRewardRefs;

    std::vector<Category*> m_categoryOrder;
    std::vector<Item*> m_itemsOrder;
    std::vector<Item*> m_progressRewardList;
    std::unordered_set<const Item*> m_progressRewardSet;
    std::vector<Group> m_sortedItems;
    std::unordered_map<std::string, size_t> m_groupIndex;
    std::vector<Category*> m_rawListCategories;
    std::vector<Item*> m_rawListItems;
    std::unordered_map<std::string, Item*> m_itemById;
    Category* m_tabToUse = nullptr;
    bool m_forceTab = false;
    ItemInventory m_inventory;
};

}  // namespace TamGameplay
