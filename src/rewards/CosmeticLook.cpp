/*
 * Keeps one spawned look below this object in step with the cosmetic inventory. Start subscribes
 * to the equip event and shows the current look, later events replace it through Show, and
 * OnDestroy unsubscribes.
 */
#include "rewards/CosmeticLook.h"

#include "economy/ItemInventory.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Transform.h"
#include "rewards/CosmeticManager.h"

namespace TamGameplay {

using EquippedDelegate = Ink::Callback<void(const std::string&, const std::string&)>;

void CosmeticLook::Start() {
    ItemInventory::ItemEquipped += EquippedDelegate(this, &CosmeticLook::OnEquipped);
    m_subscribed = true;
    Show();
}

void CosmeticLook::OnDestroy() {
    // Removal needs a delegate built from the same object and method as in Start; the flag covers
    // destruction before Start ran.
    if (m_subscribed) ItemInventory::ItemEquipped -= EquippedDelegate(this, &CosmeticLook::OnEquipped);
    m_subscribed = false;
    BaseBehaviour::OnDestroy();
}

void CosmeticLook::OnEquipped(const std::string&, const std::string& inventoryID) {
    // ItemEquipped is shared by all inventories, so events from other ones are filtered out by id.
    if (inventoryID == CosmeticManager::Instance()->Inventory().GetInventoryId()) Show();
}

void CosmeticLook::Show() {
    Ink::Transform* mount = transform();
    for (int i = 0; i < mount->childCount(); ++i) Ink::Destroy(mount->GetChild(i)->gameObject());
    const CosmeticData* look = CosmeticManager::Instance()->GetEquippedCosmetic();
    // With no look or no prefab the mount simply stays empty.
    if (const Ink::Prefab* prefab = look ? look->gameObject.Get() : nullptr) Ink::Instantiate(prefab, mount);
}

}  // namespace TamGameplay

using TamGameplay::CosmeticLook;
INK_REGISTER_TYPE(CosmeticLook);
