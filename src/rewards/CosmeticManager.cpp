/*
 * Manages the list of cosmetics and the inventory that records which are unlocked, skipped and
 * equipped. Init resolves the asset references, Start configures the inventory, and the Setup
 * methods can then reorder the list. Lookups by id or index all work on m_cosmetics, so rebuilding
 * it changes what counts as a valid id. Unlocking and skipping validate the id, update the
 * inventory and finish with CheckSeenCosmetics.
 */
#include "rewards/CosmeticManager.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace TamGameplay {

namespace {

// Compares addresses, not ids: two assets that share a clientID count as different entries.
template <class List, class T>
bool Holds(const List& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// Resolves each reference list and drops entries that do not load, so the pointers in these lists
// are never null.
void CosmeticManager::Init() {
    m_cosmetics.clear();
    for (const auto& ref : m_cosmeticRefs)
        if (CosmeticData* cosmetic = ref.Get()) m_cosmetics.push_back(cosmetic);
    m_purchasableCosmetics.clear();
    for (const auto& ref : m_purchasableRefs)
        if (CosmeticDataPurchasable* cosmetic = ref.Get()) m_purchasableCosmetics.push_back(cosmetic);
    m_VIPCosmetics.clear();
    for (const auto& ref : m_vipRefs)
        if (CosmeticData* cosmetic = ref.Get()) m_VIPCosmetics.push_back(cosmetic);
    // Snapshot of the full list. SetupCosmetics picks from it, so cosmetics dropped by one rebuild
    // can return in the next.
    m_allCosmetics = m_cosmetics;
}

void CosmeticManager::Start() {
    // Without a default the inventory starts empty rather than reading a missing item.
    m_itemInventory.ConfigureSystem(m_defaultCosmetic.Get(), m_subKey);
}

// For example, with all = A, B, C, VIP = V, C unlocked and unlockOrder = B, A, the result is B, A,
// V, C. A cosmetic that is neither ordered, VIP nor unlocked leaves the list. Ids in unlockOrder
// that match nothing are ignored.
void CosmeticManager::SetupCosmetics(const std::vector<std::string>& unlockOrder) {
    std::vector<CosmeticData*> rebuilt;
    for (const std::string& id : unlockOrder)
        for (CosmeticData* cosmetic : m_allCosmetics)
            if (cosmetic->clientID == id && !Holds(rebuilt, cosmetic)) rebuilt.push_back(cosmetic);
    rebuilt.insert(rebuilt.end(), m_VIPCosmetics.begin(), m_VIPCosmetics.end());
    // Keeps owned cosmetics reachable even when the order no longer names them; otherwise an
    // equipped one would read as the default.
    for (CosmeticData* cosmetic : m_allCosmetics)
        if (m_itemInventory.HasUnlockedItem(cosmetic->clientID) && !Holds(rebuilt, cosmetic)) rebuilt.push_back(cosmetic);
    m_cosmetics = std::move(rebuilt);
}

// Appends to m_cosmetics, so it has to run after SetupCosmetics, which replaces the whole list.
// Purchasables not named in order are not added.
void CosmeticManager::SetupPurchasableCosmetics(const std::vector<std::string>& order,
                                                const std::vector<int32_t>& prices) {
    std::vector<CosmeticData*> collected;
    for (const std::string& id : order) {
        for (size_t i = 0; i < m_purchasableCosmetics.size(); ++i) {
            CosmeticDataPurchasable* cosmetic = m_purchasableCosmetics[i];
            if (cosmetic->clientID != id || Holds(collected, cosmetic)) continue;
            if (i < prices.size()) cosmetic->price = prices[i];
            collected.push_back(cosmetic);
        }
    }
    m_cosmetics.insert(m_cosmetics.end(), collected.begin(), collected.end());
}

// Falls back to the default for an unknown id, so use IsClientIDValid to tell a real match from
// the fallback. The result is null only when no default is set.
CosmeticData* CosmeticManager::GetCosmeticFromClientID(const std::string& clientID) const {
    for (CosmeticData* cosmetic : m_cosmetics)
        if (cosmetic->clientID == clientID) return cosmetic;
    return m_defaultCosmetic.Get();
}

bool CosmeticManager::IsClientIDValid(const std::string& clientID) const {
    if (clientID.empty()) return false;
    for (const CosmeticData* cosmetic : m_cosmetics)
        if (cosmetic->clientID == clientID) return true;
    return false;
}

// Only the first equipped id is read, as the slot holds a single look.
CosmeticData* CosmeticManager::GetEquippedCosmetic() const {
    const auto& equipped = m_itemInventory.GetEquippedItems();
    return equipped.empty() ? m_defaultCosmetic.Get() : GetCosmeticFromClientID(equipped.front());
}

std::vector<CosmeticData*> CosmeticManager::GetAllCosmeticsInGame(bool onlyIncludeUnlocked) const {
    std::vector<CosmeticData*> out;
    for (CosmeticData* cosmetic : m_cosmetics)
        if (!onlyIncludeUnlocked || m_itemInventory.HasUnlockedItem(cosmetic->clientID)) out.push_back(cosmetic);
    // VIP cosmetics are added without an ownership test, and only once even if the loop above
    // already took them.
    if (onlyIncludeUnlocked)
        for (CosmeticData* vip : m_VIPCosmetics)
            if (!Holds(out, vip)) out.push_back(vip);
    return out;
}

// Treats skipped cosmetics like unlocked ones in the filtered list, but adds no VIP cosmetics on
// its own.
std::vector<CosmeticData*> CosmeticManager::GetAllSkippableCosmeticsInGame(bool onlyIncludeUnlocked) const {
    std::vector<CosmeticData*> out;
    for (CosmeticData* cosmetic : m_cosmetics)
        if (!onlyIncludeUnlocked || m_itemInventory.HasUnlockedItem(cosmetic->clientID) ||
            m_itemInventory.HasSkippedItem(cosmetic->clientID))
            out.push_back(cosmetic);
    return out;
}

// Position of the equipped cosmetic in the list built with the same flag, or -1 when that list
// lacks it, for example a default that is not part of m_cosmetics.
int CosmeticManager::GetIndexBasedOnCurrentEquipped(bool onlyIncludeUnlocked) const {
    const auto list = GetAllCosmeticsInGame(onlyIncludeUnlocked);
    auto it = std::find(list.begin(), list.end(), GetEquippedCosmetic());
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

int CosmeticManager::GetIndexBasedOnSkippableEquipped(bool onlyIncludeUnlocked) const {
    const auto list = GetAllSkippableCosmeticsInGame(onlyIncludeUnlocked);
    auto it = std::find(list.begin(), list.end(), GetEquippedCosmetic());
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

std::string CosmeticManager::ClientIDFromUnlockedIndex(int index, bool onlyIncludeUnlocked) const {
    const auto list = GetAllCosmeticsInGame(onlyIncludeUnlocked);
    if (list.empty()) return {};
    if (index < 0 || index >= static_cast<int>(list.size())) index = 0;
    return list[static_cast<size_t>(index)]->clientID;
}

std::string CosmeticManager::ClientIDFromUnlockedSkipIndex(int index, bool onlyIncludeUnlocked) const {
    const auto list = GetAllSkippableCosmeticsInGame(onlyIncludeUnlocked);
    if (index < 0 || index >= static_cast<int>(list.size())) return {};
    return list[static_cast<size_t>(index)]->clientID;
}

// An equipped look outside the list gives -1, so the next index is 0, the first entry. With five
// cosmetics and three unlocked, index 2 gives 3; that passes the size test here, and
// ClientIDFromUnlockedIndex turns it into 0.
std::string CosmeticManager::GetNextCosmeticID() const {
    const int i = GetIndexBasedOnCurrentEquipped(true);
    int next = i + 1;
    if (next > static_cast<int>(m_cosmetics.size()) - 1) next = 0;
    return ClientIDFromUnlockedIndex(next, true);
}

void CosmeticManager::EquipCosmetic(const std::string& clientID) {
    m_itemInventory.UnEquipAll();
    m_itemInventory.Equip(clientID);
}

void CosmeticManager::CycleForwardsThroughCosmetics() {
    // Through EquipCosmetic, so the single slot never holds two looks.
    EquipCosmetic(GetNextCosmeticID());
}

void CosmeticManager::UnlockCosmeticWithClientID(const std::string& clientID, bool /*equip*/) {
    if (!IsClientIDValid(clientID)) {
        Ink::Log::Error(clientID + "  is not a valid unlock id");
        return;
    }
    // Unlocking comes first because the inventory ignores equipping an id that is not unlocked.
    m_itemInventory.UnlockItem(clientID);
    EquipCosmetic(clientID);
    CheckSeenCosmetics();
}

void CosmeticManager::SkipCosmeticWithClientID(const std::string& clientID) {
    if (!IsClientIDValid(clientID)) {
        Ink::Log::Error(clientID + "  is not a valid client id to skip");
        return;
    }
    m_itemInventory.SkipItemWithClientID(clientID);
    CheckSeenCosmetics();
}

// The inventory may hold ids that are not in the current list, so the count is capped: seven
// unlocked ids with five cosmetics give 5.
int32_t CosmeticManager::NumberOfUnlocks() const {
    return std::min(m_itemInventory.NumberOfItemsUnlocked(), static_cast<int32_t>(m_cosmetics.size()));
}

// Five cosmetics give 4; one or none gives 1, so the result can be used as a divisor.
int32_t CosmeticManager::NumberOfCosmetics() const {
    return std::max<int32_t>(static_cast<int32_t>(m_cosmetics.size()) - 1, 1);
}

// An unknown id is first resolved to the default cosmetic, so the null case arises only without a
// default.
bool CosmeticManager::IsPurchasableOrNull(const std::string& clientID) const {
    const CosmeticData* cosmetic = GetCosmeticFromClientID(clientID);
    if (!cosmetic) return true;
    auto* purchasable = dynamic_cast<const CosmeticDataPurchasable*>(cosmetic);
    return purchasable && Holds(m_purchasableCosmetics, purchasable);
}

// Purchasable cosmetics do not hold this back, since they are bought rather than earned. An empty
// list counts as complete.
bool CosmeticManager::HasUnlockedAllItemsInCosmeticOrder() const {
    for (const CosmeticData* cosmetic : m_cosmetics)
        if (!m_itemInventory.HasUnlockedItem(cosmetic->clientID) && !IsPurchasableOrNull(cosmetic->clientID))
            return false;
    return true;
}

// Acts once the seen count equals the list size: skipped cosmetics are then taken out of the seen
// items and the skipped list is cleared, so they can come round again. With five cosmetics, a
// count of 4 changes nothing.
void CosmeticManager::CheckSeenCosmetics() {
    if (m_itemInventory.GetSeenItemsCount() != static_cast<int32_t>(m_cosmetics.size())) return;
    // Loops over a copy, so removing ids cannot disturb the iteration.
    for (const std::string& id : std::vector<std::string>(m_itemInventory.GetSkippedItems()))
        m_itemInventory.RemoveFromSeenItems(id);
    m_itemInventory.ClearSkippedItems();
}

}  // namespace TamGameplay

using TamGameplay::CosmeticManager;
INK_REGISTER_TYPE(CosmeticManager);
