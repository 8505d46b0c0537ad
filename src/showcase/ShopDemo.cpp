/*
 * Connects the shop screen's buttons to the bank, the pop-ups and the cosmetics. Start subscribes
 * to the money and equip events, so the balance text and cosmetic button follow changes made
 * elsewhere too, and OnDestroy undoes this. The pop-ups report back through callbacks, which
 * update the status line or the button.
 */
#include "showcase/ShopDemo.h"

#include <algorithm>

#include "economy/BaseBank.h"
#include "economy/ItemInventory.h"
#include "economy/NumberFormat.h"
#include "engine/core/Engine.h"
#include "engine/ui/AuthorEvent.h"
#include "rewards/CosmeticManager.h"
#include "rewards/IProgressRewardable.h"
#include "rewards/PopUpCosmeticUnlock.h"
#include "rewards/PopUpProgressReward.h"
#include "ui/ScreenManager.h"

namespace TamGameplay {

using EquippedDelegate = Ink::Callback<void(const std::string&, const std::string&)>;

void ShopDemo::Start() {
    BaseBank::MoneyValueChanged += BaseBank::LongDelegate(this, &ShopDemo::ShowBalance);
    ItemInventory::ItemEquipped += EquippedDelegate(this, &ShopDemo::OnInventoryEquipped);
    m_subscribed = true;
    BaseBank* bank = BaseBank::Instance();
    // Coins are added only at a balance of zero or below; a purse holding a single coin is left
    // alone.
    if (bank && bank->Money() <= 0 && m_startingCoins > 0) bank->AddMoney(m_startingCoins, std::string("shop_demo"));
    // Drawn directly as well, since a purse that needed no coins gives no change to react to.
    ShowBalance(bank ? bank->Money() : 0);
}

void ShopDemo::OnDestroy() {
    // An object destroyed before Start ran has nothing to remove. Otherwise both handlers must go,
    // because the events are static and would keep calling a destroyed object.
    if (m_subscribed) {
        BaseBank::MoneyValueChanged -= BaseBank::LongDelegate(this, &ShopDemo::ShowBalance);
        ItemInventory::ItemEquipped -= EquippedDelegate(this, &ShopDemo::OnInventoryEquipped);
        m_subscribed = false;
    }
    BaseBehaviour::OnDestroy();
}

void ShopDemo::ShowBalance(int64_t money) {
    if (Ink::Text* text = m_coinText.Get()) text->SetText(NumberFormat::Format(money, "#,##0") + " COINS");
}

void ShopDemo::SetStatus(const std::string& text) {
    if (Ink::Text* status = m_statusText.Get()) status->SetText(text);
}

void ShopDemo::OpenShop() {
    // The shop is pushed only while the demo screen is the current one, so a second press doesn't
    // stack another copy.
    auto* screens = TamUserInterface::ScreenManager::Instance();
    // The demo screen stays drawn under the shop, so the balance bar and the object stay in view.
    if (screens->GetCurrentScreen() == gameObject()->GetComponent<TamUserInterface::Screen>())
        screens->PushScreen(SHOP_SCREEN, false, false);
}

void ShopDemo::AddCoins() {
    if (BaseBank* bank = BaseBank::Instance()) bank->AddMoney(m_coinsPerPress, std::string("shop_demo"));
}

void ShopDemo::ShowProgressReward() {
    // Only one reward pop-up runs at a time; a press while it shows adds no progress.
    if (PopUpProgressReward::IsShowing()) return;
    IProgressRewardable* source = ProgressRewardManager::Instance()->ProgressRewardable();
    if (!source || source->HasUnlockedAllProgressRewardItems() || !source->GetNextProgressRewardUnlock()) {
        SetStatus("Every progress reward is won or passed");
        return;
    }
    auto* popup = TamCore::UI::PopUpBase::ShowPopup<PopUpProgressReward>(PopUpProgressReward::PREFAB_NAME);
    if (!popup) return;
    popup->Config(0, ProgressRewardManager::ResultCallback(this, &ShopDemo::OnProgressResult));
    // The pop-up may pass over an item left at 100 %: fill the one it shows.
    const InventoryItemData* shown = popup->ItemToUnlock();
    if (!shown) return;
    const std::string id = shown->clientID;
    // Progress of 30 becomes 80, while 70 would reach 120 and is cut to the target of 100.
    const float after = std::min(ProgressRewardManager::GetRewardProgressFromClientID(id) + 50.f,
                                 ProgressRewardManager::TARGET_PERCENT);
    // Progress is stored before the pop-up is told to finish, because HasProgressedEnoughToUnlock
    // looks it up by id and must see the new value.
    ProgressRewardManager::SetNewProgressForClientID(id, after);
    if (auto* item = popup->gameObject()->GetComponentInChildren<ProgressRewardItem>(true)) item->UpdateDisplay(after);
    popup->ProgressFlowComplete(ProgressRewardManager::HasProgressedEnoughToUnlock(id));
}

void ShopDemo::OnProgressResult(ProgressRewardManager::Result result) {
    // Indexed by the numeric value of Result, so the texts must keep the enum's order, and a new
    // result needs a text here.
    static const char* const names[] = {"won with a video", "declined", "still in progress", "not shown"};
    SetStatus(std::string("Progress reward: ") + names[static_cast<int>(result)]);
}

void ShopDemo::ShowCosmeticUnlock() {
    CosmeticManager* cosmetics = CosmeticManager::Instance();
    CosmeticData* locked = nullptr;
    for (CosmeticData* cosmetic : cosmetics->GetAllCosmetics())
        if (!cosmetics->HasUnlockedCosmetic(cosmetic->clientID)) { locked = cosmetic; break; }
    if (!locked) {
        SetStatus("Every look is unlocked");
        return;
    }
    auto* popup = TamCore::UI::PopUpBase::ShowPopup<PopUpCosmeticUnlock>(
        PopUpCosmeticUnlock::PREFAB_NAME, PopUpCosmeticUnlock::Action(this, &ShopDemo::RefreshCosmetics));
    if (popup) popup->Config(locked, {}, false, true);
}

void ShopDemo::OnInventoryEquipped(const std::string&, const std::string& inventoryID) {
    // Items equipped from other inventories are ignored. Exist is tested first, so Instance is not
    // called when there is no manager.
    if (CosmeticManager::Exist() && inventoryID == CosmeticManager::Instance()->Inventory().GetInventoryId())
        RefreshCosmetics();
}

void ShopDemo::RefreshCosmetics() {
    if (CosmeticButton* button = m_cosmeticButton.Get()) button->Refresh();
}

}  // namespace TamGameplay

using TamGameplay::ShopDemo;
INK_REGISTER_TYPE(ShopDemo);
INK_REGISTER_METHOD(ShopDemo, OpenShop);
INK_REGISTER_METHOD(ShopDemo, AddCoins);
INK_REGISTER_METHOD(ShopDemo, ShowProgressReward);
INK_REGISTER_METHOD(ShopDemo, ShowCosmeticUnlock);
