/*
 * Runs the customisation shop's data: which items and categories exist, what they cost, and which
 * are owned and equipped. Init resolves the asset lists and the id lookup; Start then builds the
 * category groups and configures the inventory, so group and ownership queries need both.
 * Purchases go through the id-based unlock, which updates m_inventory, optionally equips and
 * raises events. Progress rewards share that inventory but follow their own ordered list.
 */
#include "rewards/ObjectCustomisationManager.h"

#include <algorithm>
#include <memory>

#include "economy/BaseBank.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "rewards/ObjectCustomisationEvents.h"
#include "rewards/ProgressRewardManager.h"
#include "services/Canopy.h"
#include "services/GenericEvent.h"
#include "services/Tamsel.h"

namespace TamGameplay {

namespace {

// Keeps a null for each reference that does not load, so positions match the source list: A,
// missing, C gives C index 2. Code that walks these lists must therefore check for null.
template <class T>
std::vector<T*> Resolve(const std::vector<Ink::AssetRef<T>>& refs) {
    std::vector<T*> out;
    out.reserve(refs.size());
    for (const auto& ref : refs) out.push_back(ref.Get());
    return out;
}

// Returns a reference, so the empty result has to be a static string that outlives the call.
const std::string& CategoryId(const ObjectCustomisationItemData* item) {
    static const std::string none;
    const ObjectCustomisationCategoryData* category = item ? item->Category() : nullptr;
    return category ? category->clientID : none;
}

// Without a bank nothing is affordable, not even a price of 0.
bool BankCanAfford(int64_t price) {
    BaseBank* bank = BaseBank::Instance();
    return bank && bank->CanAfford(price);
}

}  // namespace

void ObjectCustomisationManager::Init() {
    m_categoryOrder = Resolve(m_categoryRefs);
    m_itemsOrder = Resolve(m_itemRefs);
    m_progressRewardList = Resolve(m_progressRewardRefs);
    // The set drops nulls, while the list keeps them because GetUnlockLevel depends on positions.
    m_progressRewardSet = {m_progressRewardList.begin(), m_progressRewardList.end()};
    m_progressRewardSet.erase(nullptr);

    // Separate copies, so a later SortList does not reorder the raw lists.
    m_rawListCategories = m_categoryOrder;
    m_rawListItems = m_itemsOrder;
    if (m_useLocalData) {
        // Adds reward items missing from the shop list, so that FindItem and the equip rules know
        // them too.
        for (Item* item : m_progressRewardList)
            if (std::find(m_rawListItems.begin(), m_rawListItems.end(), item) == m_rawListItems.end())
                m_rawListItems.push_back(item);
    }
    m_itemById.clear();
    for (Item* item : m_rawListItems)
        if (item) m_itemById.emplace(item->clientID, item);
}

void ObjectCustomisationManager::Start() {
    SortData();
    SetupInventory();
}

// Builds one group per category id, in order of first appearance. Items from hats, shoes, hats
// give hats at index 0 with two items and shoes at index 1. m_groupIndex stores positions rather
// than pointers because growing the vector moves its groups.
void ObjectCustomisationManager::SortData() {
    m_sortedItems.clear();
    m_groupIndex.clear();
    for (Item* item : m_itemsOrder) {
        Category* category = item ? item->Category() : nullptr;
        if (!category) {
            Ink::Log::Error("Customisation item '" + (item ? item->clientID : std::string("?")) +
                            "' has no category; set its \"category\" to a category asset");
            // The item is left out of the groups but can still be found by id.
            continue;
        }
        // The current size is the index a new group will get; if the id is already known, emplace
        // changes nothing and returns the existing entry.
        auto [it, added] = m_groupIndex.emplace(category->clientID, m_sortedItems.size());
        if (added) m_sortedItems.push_back({category, {}, {}});
        Group& group = m_sortedItems[it->second];
        group.items.push_back(item);
        // A random item is in both lists, so group->items covers the whole category.
        if (item->isRandomUnlock) group.randomItems.push_back(item);
    }
}

// The inventory is configured before the migration, which unlocks and equips through it.
void ObjectCustomisationManager::SetupInventory() {
    std::vector<const InventoryItemData*> defaults;
    for (const Item* item : m_itemsOrder)
        if (item && item->isDefault) defaults.push_back(item);
    m_inventory.ConfigureSystem(defaults, OBJECT_CUSTOMISATION_INVENTORY_ID);
    MigrateLegacyLists();
}

// Moves the lists once stored per category into the shared inventory. Each key is deleted only
// after its ids have been transferred, so an interrupted run repeats the step instead of losing
// ids, and later runs find empty lists. Unlocked ids go first because only an unlocked id can be
// equipped.
void ObjectCustomisationManager::MigrateLegacyLists() {
    auto& core = TamCore::Canopy::Core();
    for (const Category* category : m_categoryOrder) {
        if (!category) continue;
        for (const std::string& id : Tamsel::GetList<std::string>(LEGACY_UNLOCKED_KEY, {}, category->clientID))
            m_inventory.UnlockItem(id);
        core.DeleteKey(LEGACY_UNLOCKED_KEY, category->clientID);
        for (const std::string& id : Tamsel::GetList<std::string>(LEGACY_EQUIPPED_KEY, {}, category->clientID))
            m_inventory.Equip(id);
        core.DeleteKey(LEGACY_EQUIPPED_KEY, category->clientID);
    }
}

// Maps category ids to consecutive positions. Missing, unnamed and repeated categories are logged
// and use up no number: hats, null, hats, shoes gives hats 0 and shoes 1.
std::unordered_map<std::string, int> ObjectCustomisationManager::GetCategoryOrder() const {
    std::unordered_map<std::string, int> order;
    int next = 0;
    for (const Category* category : m_categoryOrder) {
        if (!category || category->clientID.empty()) {
            Ink::Log::Error("One category data is missing the client ID");
            continue;
        }
        if (!order.emplace(category->clientID, next).second) {
            Ink::Log::Error("Dupped category " + category->clientID);
            continue;
        }
        ++next;
    }
    return order;
}

// Sorts m_itemsOrder by category position, and the stable sort keeps the given order within a
// category. With hats before shoes, the list shoe, hat1, null, hat2 becomes null, hat1, hat2,
// shoe. The groups keep their order until SortData runs again.
void ObjectCustomisationManager::SortList() {
    const auto order = GetCategoryOrder();
    // Missing items, then items without a placed category, then by position: every rule ranks
    // both sides the same way, so equal keys compare equal and the order is a strict weak one.
    auto rank = [&order](const Item* item) -> int {
        if (!item) return -2;
        auto it = order.find(CategoryId(item));
        return it == order.end() ? -1 : it->second;
    };
    std::stable_sort(m_itemsOrder.begin(), m_itemsOrder.end(),
                     [&rank](const Item* a, const Item* b) { return rank(a) < rank(b); });
}

ObjectCustomisationItemData* ObjectCustomisationManager::FindItem(const std::string& clientID) const {
    auto it = m_itemById.find(clientID);
    return it == m_itemById.end() ? nullptr : it->second;
}

ObjectCustomisationCategoryData* ObjectCustomisationManager::FindCategory(const std::string& clientID) const {
    for (Category* category : m_rawListCategories)
        if (category && category->clientID == clientID) return category;
    return nullptr;
}

// The empty id is rejected even if an asset without an id was put in the lookup.
bool ObjectCustomisationManager::IsClientIDValid(const std::string& clientID) const {
    return !clientID.empty() && FindItem(clientID) != nullptr;
}

// Unknown ids cost BACK_UP_COST rather than 0, so a wrong id is not priced as free.
int32_t ObjectCustomisationManager::GetPrice(const std::string& clientID) const {
    const Item* item = FindItem(clientID);
    return item ? item->price : BACK_UP_COST;
}

bool ObjectCustomisationManager::IsVideoReward(const std::string& clientID) const {
    const Item* item = FindItem(clientID);
    return item && item->isRewardVideo;
}

std::string ObjectCustomisationManager::GetItemDisplayImage(const std::string& clientID) const {
    const Item* item = FindItem(clientID);
    return item ? item->displayImage : std::string();
}

bool ObjectCustomisationManager::IsItemMultiEquip(const Item* item) const {
    const Category* category = item ? item->Category() : nullptr;
    return category && category->multiEquipInSameCategory;
}

// The pointer goes into m_sortedItems and is valid only until SortData runs again.
const ObjectCustomisationManager::Group* ObjectCustomisationManager::FindGroup(const std::string& categoryID) const {
    auto it = m_groupIndex.find(categoryID);
    return it == m_groupIndex.end() ? nullptr : &m_sortedItems[it->second];
}

// Returns an empty list for a null category or one without items. Default items are left out
// unless m_showDefaultItems is set.
std::vector<ObjectCustomisationItemData*> ObjectCustomisationManager::GetDataForCategory(
    const Category* category) const {
    std::vector<Item*> out;
    const Group* group = category ? FindGroup(category->clientID) : nullptr;
    if (!group) return out;
    for (Item* item : group->items)
        if (m_showDefaultItems || !item->isDefault) out.push_back(item);
    return out;
}

std::vector<ObjectCustomisationItemData*> ObjectCustomisationManager::GetLockedItems(const Category* category) const {
    std::vector<Item*> out;
    // Builds on the filtered list, so hidden default items are not reported as locked.
    for (Item* item : GetDataForCategory(category))
        if (!HasUnlocked(item->clientID)) out.push_back(item);
    return out;
}

int ObjectCustomisationManager::GetIndexOfCategory(const Category* category) const {
    auto it = std::find(m_categoryOrder.begin(), m_categoryOrder.end(), category);
    // The null test matters because m_categoryOrder may contain nulls, which find would match.
    return it == m_categoryOrder.end() || !category ? -1 : static_cast<int>(it - m_categoryOrder.begin());
}

std::vector<ObjectCustomisationItemData*> ObjectCustomisationManager::GetEquippedItems() const {
    std::vector<Item*> out;
    for (const std::string& id : m_inventory.GetEquippedItems())
        if (Item* item = id.empty() ? nullptr : FindItem(id)) out.push_back(item);
    return out;
}

bool ObjectCustomisationManager::CanAfford(const std::string& clientID, bool includeRV) const {
    // A video item costs no coins, so the answer depends only on whether the caller counts videos.
    if (IsVideoReward(clientID)) return includeRV;
    return BankCanAfford(GetPrice(clientID));
}

// Considers locked items only and leaves out progress rewards, which are earned rather than bought
// here.
bool ObjectCustomisationManager::CanAffordAnyItem(bool includeRV) const {
    for (const Item* item : m_itemsOrder)
        if (item && !HasUnlocked(item->clientID) && CanAfford(item->clientID, includeRV) && !IsProgressReward(item))
            return true;
    return false;
}

bool ObjectCustomisationManager::CanAffordItemInCategory(const Category* category, bool includeRV) const {
    const Group* group = category ? FindGroup(category->clientID) : nullptr;
    if (!group) return false;
    for (const Item* item : group->items) {
        if (HasUnlocked(item->clientID)) continue;
        if (item->isRewardVideo) {
            if (includeRV) return true;
        } else if (!IsProgressReward(item) && BankCanAfford(item->price)) {
            return true;
        }
    }
    return false;
}

// No value means the category sells nothing at random, which differs from a price of 0. With
// prices 100, 200, 300 a stored index of 1 gives 200, and an index of 5 is clamped to 2 and gives
// 300.
std::optional<int32_t> ObjectCustomisationManager::GetRandomUnlockPrice(const Category* category) const {
    if (!category || category->randomUnlockPrices.empty()) return std::nullopt;
    // At least 0 thanks to the check above; clamp needs its upper bound not to be below the lower
    // one.
    const int last = static_cast<int>(category->randomUnlockPrices.size()) - 1;
    const int index = std::clamp(Tamsel::GetInt(RANDOM_UNLOCK_INDEX_KEY, 0, category->clientID), 0, last);
    return category->randomUnlockPrices[static_cast<size_t>(index)];
}

bool ObjectCustomisationManager::CanAffordRandomUnlock(const Category* category) const {
    // A category without prices has nothing to sell at random.
    const std::optional<int32_t> price = GetRandomUnlockPrice(category);
    if (!price || !BankCanAfford(*price)) return false;
    // The category cannot be null here, since a null one has no price and has already returned.
    const Group* group = FindGroup(category->clientID);
    if (!group) return false;
    // Being able to pay is not enough: at least one random item must still be locked.
    for (const Item* item : group->randomItems)
        if (!HasUnlocked(item->clientID)) return true;
    return false;
}

bool ObjectCustomisationManager::CanAffordAnyRandomUnlock() const {
    for (const Category* category : m_categoryOrder)
        if (CanAffordRandomUnlock(category)) return true;
    return false;
}

// Finds the dearest locked coin item the bank can pay for. With 150 coins and prices 50, 120, 120
// and 300 it returns the first item at 120, because only a strictly higher price replaces the best
// one.
ObjectCustomisationItemData* ObjectCustomisationManager::FindMostExpensiveAffordableItem() const {
    Item* best = nullptr;
    // Starts below 0 so that a free item can be chosen as well.
    int32_t bestPrice = -1;
    for (const Group& group : m_sortedItems) {
        for (Item* item : group.items) {
            if (!m_showDefaultItems && item->isDefault) continue;
            if (item->isRewardVideo || HasUnlocked(item->clientID)) continue;
            if (item->price > bestPrice && BankCanAfford(item->price) && !IsProgressReward(item)) {
                best = item;
                bestPrice = item->price;
            }
        }
    }
    return best;
}

// Draws a random outfit for each category: one item normally, a random number where several may be
// worn, which can be none. Ownership is not considered, so locked items can be drawn too.
std::vector<std::pair<ObjectCustomisationCategoryData*, std::vector<ObjectCustomisationItemData*>>>
ObjectCustomisationManager::GetRandomItems() const {
    std::vector<std::pair<Category*, std::vector<Item*>>> out;
    for (const Group& group : m_sortedItems) {
        int count = 1;
        if (group.category->multiEquipInSameCategory)
            count = Ink::Random::Range(0, static_cast<int>(group.items.size()));
        // Drawing from a shrinking copy prevents repeats: from A, B, C, index 1 takes B and leaves
        // A, C for the next draw.
        std::vector<Item*> pool = group.items;
        std::vector<Item*> picked;
        for (int i = 0; i < count && !pool.empty(); ++i) {
            const int at = Ink::Random::Range(0, static_cast<int>(pool.size()));
            picked.push_back(pool[static_cast<size_t>(at)]);
            pool.erase(pool.begin() + at);
        }
        out.emplace_back(group.category, std::move(picked));
    }
    return out;
}

int32_t ObjectCustomisationManager::GetUnlockLevel(const Item* item) const {
    auto it = std::find(m_progressRewardList.begin(), m_progressRewardList.end(), item);
    // A null item must give -1 even when the list has a null entry that find would match.
    const int index = it == m_progressRewardList.end() || !item ? -1 : static_cast<int>(it - m_progressRewardList.begin());
    return ProgressRewardManager::GetUnlockByIndex(index);
}

// Unlocks before raising ItemPurchased, so listeners already see the item as owned. The bank
// balance is not changed here.
void ObjectCustomisationManager::PurchaseCustomisation(Item* item, bool equip) {
    UnlockCustomisation(item, equip);
    ObjectCustomisationEvents::SendItemPurchased(item);
}

// A null item becomes the empty id, which the unlock rejects and logs, and the analytics call then
// ignores it.
void ObjectCustomisationManager::UnlockCustomisation(Item* item, bool equip) {
    UnlockCustomisationWithClientID(item ? item->clientID : std::string(), equip);
    SendShopAnalytics(item);
}

void ObjectCustomisationManager::SendShopAnalytics(const Item* item) {
    if (!item) return;
    // Each parameter type has its own slot numbers, so string 0 and bool 0 are separate values.
    // Changing a slot changes the meaning of the reported data.
    auto event = std::make_unique<TamCore::Analytics::GenericEvent>(SHOP_EVENT);
    event->SetStringParam(0, CategoryId(item));
    event->SetStringParam(1, item->clientID);
    event->SetBoolParam(0, item->isRewardVideo);
    event->SetBoolParam(1, item->isRandomUnlock);
    event->SetIntParam(0, item->price);
    BaseBank* bank = BaseBank::Instance();
    // Keeps the low 32 bits of the balance, so 4294967301 (2^32 + 5) is sent as 5. Without a bank
    // 0 is sent.
    event->SetIntParam(1, static_cast<int32_t>(static_cast<uint32_t>(bank ? bank->Money() : 0)));
    auto& analytics = TamCore::Canopy::Analytics();
    // Ownership of the event passes to the analytics service, which returns the key used to close
    // it at once.
    analytics.CloseEventWithKey<TamCore::Analytics::GenericEvent>(analytics.AddEventWithKey(std::move(event)));
}

void ObjectCustomisationManager::UnlockCustomisationWithClientID(const std::string& clientID, bool equip) {
    if (!IsClientIDValid(clientID)) {
        Ink::Log::Error(clientID + "  is not a valid unlock id");
        return;
    }
    // The item has to be unlocked before it can be equipped, and the seen check comes last so that
    // it counts this unlock.
    m_inventory.UnlockItem(clientID);
    if (equip) EquipCustomisationWithClientId(clientID);
    CheckSeenCustomisationInProgressReward();
}

void ObjectCustomisationManager::SkipCustomisationWithClientID(const std::string& clientID) {
    if (!IsClientIDValid(clientID)) {
        Ink::Log::Error(clientID + "  is not a valid client id to skip");
        return;
    }
    // Skipping changes the seen items as well, so the same check follows as after an unlock.
    m_inventory.SkipItemWithClientID(clientID);
    CheckSeenCustomisationInProgressReward();
}

void ObjectCustomisationManager::EquipCustomisationWithClientId(const std::string& clientID) {
    if (Item* item = FindItem(clientID)) EquipCustomisation(item);
}

// Applies one of three rules. m_equipAsSingleCategory clears the whole inventory first, so one
// item is worn in total. A multi-equip category toggles the item: a second call takes it off
// again. Otherwise the item replaces whatever is worn in its category and leaves other categories
// alone.
void ObjectCustomisationManager::EquipCustomisation(Item* item) {
    if (!item || !IsClientIDValid(item->clientID)) return;
    if (m_equipAsSingleCategory) {
        m_inventory.UnEquipAll();
        m_inventory.Equip(item->clientID);
    } else if (IsItemMultiEquip(item)) {
        if (m_inventory.HasEquippedItem(item->clientID)) m_inventory.UnEquip(item->clientID);
        else m_inventory.Equip(item->clientID);
    } else {
        // Every known item of the category, not just the listed ones, so a progress-reward item
        // outside the list cannot stay equipped next to another.
        const std::string& categoryID = CategoryId(item);
        for (const Item* other : m_rawListItems)
            if (other && CategoryId(other) == categoryID) m_inventory.UnEquip(other->clientID);
        m_inventory.Equip(item->clientID);
    }
    // Raised after the inventory has changed, because listeners such as ObjectCustomisationItem
    // query IsEquipped. It is also sent when the toggle took the item off, so the event alone does
    // not mean the item is worn.
    ObjectCustomisationEvents::SendItemEquipped(item);
}

// Starts a new round once the seen count equals the length of the reward list, null entries
// included. With five rewards, two of them skipped, a count of 4 does nothing, while 5 makes the
// two skipped ones available to GetNextProgressRewardUnlock again.
void ObjectCustomisationManager::CheckSeenCustomisationInProgressReward() {
    if (m_inventory.GetSeenItemsCount() != static_cast<int32_t>(m_progressRewardList.size())) return;
    for (const Item* item : m_progressRewardList)
        if (item && m_inventory.HasSkippedItem(item->clientID)) m_inventory.RemoveFromSeenItems(item->clientID);
    // Has to follow the loop, which still asks the inventory which items were skipped.
    m_inventory.ClearSkippedItems();
}

// Missing entries are ignored, and an empty reward list counts as complete.
bool ObjectCustomisationManager::HasUnlockedAllProgressRewardItems() const {
    for (const Item* item : m_progressRewardList)
        if (item && !HasUnlocked(item->clientID)) return false;
    return true;
}

// Offers the first reward in list order that is not equipped, unlocked or skipped. Null can also
// mean that the remaining ones were skipped, so use HasUnlockedAllProgressRewardItems to test for
// completion.
InventoryItemData* ObjectCustomisationManager::GetNextProgressRewardUnlock() const {
    for (Item* item : m_progressRewardList) {
        if (!item) continue;
        const std::string& id = item->clientID;
        if (!m_inventory.HasEquippedItem(id) && !HasUnlocked(id) && !m_inventory.HasSkippedItem(id)) return item;
    }
    return nullptr;
}

}  // namespace TamGameplay

using TamGameplay::ObjectCustomisationManager;
INK_REGISTER_TYPE(ObjectCustomisationManager);
