#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "economy/ItemInventory.h"
#include "flow/MonoSingleton.h"
#include "rewards/CosmeticDataPurchasable.h"
#include "rewards/IProgressRewardable.h"
#include "services/DerivedAssetRef.h"

namespace TamGameplay {

/// Single-slot cosmetics: an ordered list of looks of which exactly one is equipped, owned
/// through an ItemInventory under m_subKey. Unknown ids read as the default cosmetic. As a
/// progress-reward source it never offers an item. Main thread only.
class CosmeticManager : public TamCore::Utils::MonoSingleton<CosmeticManager>, public IProgressRewardable {
public:
    void Start() override;

    CosmeticData* GetCosmeticFromClientID(const std::string& clientID) const;
    bool IsClientIDValid(const std::string& clientID) const;
    CosmeticData* GetEquippedCosmetic() const;
    std::vector<CosmeticData*> GetAllCosmeticsInGame(bool onlyIncludeUnlocked = false) const;
    int GetIndexBasedOnCurrentEquipped(bool onlyIncludeUnlocked = false) const;
    int GetIndexBasedOnSkippableEquipped(bool onlyIncludeUnlocked = false) const;
    /// Id at index of GetAllCosmeticsInGame, or of position 0 when out of range (empty when none).
    std::string ClientIDFromUnlockedIndex(int index, bool onlyIncludeUnlocked = false) const;
    /// Id at index of the skippable list; empty when out of range.
    std::string ClientIDFromUnlockedSkipIndex(int index, bool onlyIncludeUnlocked = false) const;
    /// The unlocked cosmetic after the equipped one, wrapping to the first.
    CosmeticData* GetNextCosmetic() const { return GetCosmeticFromClientID(GetNextCosmeticID()); }
    CosmeticData* GetNextSkippableCosmetic() const { return GetNextCosmetic(); }
    /// Unequips everything, then equips the id (ignored unless unlocked).
    void EquipCosmetic(const std::string& clientID);
    /// Equips the next unlocked cosmetic in place of the current one.
    void CycleForwardsThroughCosmetics();
    /// Unlocks a valid id and always equips it; logs and ignores an invalid one.
    void UnlockCosmeticWithClientID(const std::string& clientID, bool equip);
    void SkipCosmeticWithClientID(const std::string& clientID);
    void LockCosmeticWithClientId(const std::string& clientID) { m_itemInventory.LockItemWithClientId(clientID); }
    bool HasUnlockedCosmetic(const std::string& clientID) const { return m_itemInventory.HasUnlockedItem(clientID); }
    bool HasSkippedCosmetic(const std::string& clientID) const { return m_itemInventory.HasSkippedItem(clientID); }
    /// min(unlocked ids, cosmetics).
    int32_t NumberOfUnlocks() const;
    /// cosmetics - 1, at least 1.
    int32_t NumberOfCosmetics() const;
    bool HasUnlockedAllItemsInCosmeticOrder() const;
    InventoryItemData* GetNextUnlock(bool /*ignoreAnyItemWithProgress*/ = false) const { return nullptr; }
    const std::vector<CosmeticData*>& GetAllCosmetics() const { return m_cosmetics; }
    CosmeticData* DefaultCosmetic() const { return m_defaultCosmetic.Get(); }
    ItemInventory& Inventory() { return m_itemInventory; }

    bool HasUnlockedAllProgressRewardItems() const override { return HasUnlockedAllItemsInCosmeticOrder(); }
    InventoryItemData* GetNextProgressRewardUnlock() const override { return nullptr; }
    void UnlockItemWithClientId(const std::string& clientID, bool) override { UnlockCosmeticWithClientID(clientID, false); }
    void SkipItemWithClientId(const std::string& clientID) override { SkipCosmeticWithClientID(clientID); }

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_subKey", &CosmeticManager::m_subKey)
            .Field("m_cosmetics", &CosmeticManager::m_cosmeticRefs)
            .Field("m_purchasableCosmetics", &CosmeticManager::m_purchasableRefs)
            .Field("m_defaultCosmetic", &CosmeticManager::m_defaultCosmetic)
            .Field("m_VIPCosmetics", &CosmeticManager::m_vipRefs);
    }

protected:
    void Init() override;
    /// Rebuilds the list in unlockOrder, then the VIP cosmetics, then the other unlocked ones.
    void SetupCosmetics(const std::vector<std::string>& unlockOrder);

private:
    void SetupPurchasableCosmetics(const std::vector<std::string>& order, const std::vector<int32_t>& prices);
    std::vector<CosmeticData*> GetAllSkippableCosmeticsInGame(bool onlyIncludeUnlocked = false) const;
    std::string GetNextCosmeticID() const;
    bool IsPurchasableOrNull(const std::string& clientID) const;
    void CheckSeenCosmetics();

    std::string m_subKey = "cosmetics";
    std::vector<DerivedAssetRef<CosmeticData>> m_cosmeticRefs;
    std::vector<Ink::AssetRef<CosmeticDataPurchasable>> m_purchasableRefs;
    DerivedAssetRef<CosmeticData> m_defaultCosmetic;
    std::vector<DerivedAssetRef<CosmeticData>> m_vipRefs;

    std::vector<CosmeticData*> m_cosmetics;
    std::vector<CosmeticDataPurchasable*> m_purchasableCosmetics;
    std::vector<CosmeticData*> m_allCosmetics;
    std::vector<CosmeticData*> m_VIPCosmetics;
    ItemInventory m_itemInventory;
};

}  // namespace TamGameplay
