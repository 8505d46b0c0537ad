/*
 * Drives one shop button from the customisation model's answers about its item. Config stores the
 * item and fills the fixed parts (icon, price), then UpdateButton asks Decide for a View and
 * applies it to the widgets and the animator. While enabled, the button listens to money and equip
 * events and redraws itself on each. A press toggles an owned item, shows an ad for a reward video
 * item, or tries to pay with the bank. The video path finishes later in OnVideoUnlocked, so its
 * redraw happens there.
 */
#include "rewards/ObjectCustomisationUIItem.h"

#include "economy/BaseBank.h"
#include "economy/NumberFormat.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/ui/AuthorEvent.h"
#include "rewards/ObjectCustomisationEvents.h"
#include "rewards/ObjectCustomisationManager.h"
#include "services/Tamsel.h"

namespace TamGameplay {

using ItemDelegate = ObjectCustomisationEvents::ItemDelegate;

void ObjectCustomisationUIItem::Config(ObjectCustomisationItemData* data) {
    m_customisationItemData = data;
    Config();
}

// Can be run again to refill the button from the stored item. Without an item it returns before
// touching anything, so the client id stays empty and the event handlers keep ignoring the button.
void ObjectCustomisationUIItem::Config() {
    ObjectCustomisationItemData* item = m_customisationItemData;
    if (!item) return;
    m_clientId = item->clientID;
    m_upgradeCategory = item->Category();
    if (Ink::Image* icon = m_icon.Get()) icon->SetSprite(item->displayImage);
    // The label is written only when m_priceFormat is empty; a price of 1250 then reads "$1,250".
    if (Ink::Text* price = m_price.Get(); price && m_priceFormat.empty())
        price->SetText(NumberFormat::Composite("${0}", NumberFormat::Format(static_cast<int64_t>(item->price), "#,##0")));
    UpdateButton();
    // Counts an offered ad on every Config of a reward video item that is still locked, not on
    // redraws.
    if (!ObjectCustomisationManager::Instance()->HasUnlocked(m_clientId) && item->isRewardVideo)
        Tamsel::IncreaseRewardAdOfferedCount();
}

// A disabled button hears no events, so a configured one redraws here to catch up with what
// changed meanwhile. OnDisable must remove the same two delegates.
void ObjectCustomisationUIItem::OnEnable() {
    BaseBank::MoneyValueChanged += BaseBank::LongDelegate(this, &ObjectCustomisationUIItem::Refresh);
    ObjectCustomisationEvents::ItemEquipped += ItemDelegate(this, &ObjectCustomisationUIItem::RefreshOnEquip);
    if (!m_clientId.empty()) UpdateButton();
}

void ObjectCustomisationUIItem::OnDisable() {
    BaseBank::MoneyValueChanged -= BaseBank::LongDelegate(this, &ObjectCustomisationUIItem::Refresh);
    ObjectCustomisationEvents::ItemEquipped -= ItemDelegate(this, &ObjectCustomisationUIItem::RefreshOnEquip);
}

// Reads the model and the item but changes nothing, so it can be called without a button. A null
// item gives the default View: nothing visible, not interactable, empty state.
ObjectCustomisationUIItem::View ObjectCustomisationUIItem::Decide(const ObjectCustomisationItemData* item) {
    View v;
    if (!item) return v;
    const ObjectCustomisationManager* model = ObjectCustomisationManager::Instance();
    const bool unlocked = model->HasUnlocked(item->clientID);
    const bool videoOrSkipped = item->isRewardVideo || model->IsProgressRewardSkipped(item);
    const bool affordable = model->CanAfford(item->clientID, true);
    const bool equipped = model->IsEquipped(item->clientID);
    const bool multi = model->IsItemMultiEquip(item);
    const bool progress = model->IsProgressReward(item);
    const bool random = item->isRandomUnlock;

    v.mainInteractable = unlocked || affordable || multi;
    // Overrides the line above for locked items that money cannot buy directly. For example, a
    // locked random item the player can afford is first set to true by affordable, then back to
    // false here.
    if (!unlocked && (random || (progress && !videoOrSkipped))) v.mainInteractable = false;
    v.videoVisible = videoOrSkipped && !unlocked;
    v.priceVisible = !unlocked && !videoOrSkipped && !random;
    v.lockVisible = !unlocked;
    // The first match wins, so the order matters. Ownership hides all price questions, a progress
    // reward that is not skipped comes before affordability, and a locked video item shows
    // CantAfford rather than RVLocked when CanAfford says no.
    if (unlocked) v.state = equipped ? ANIM_EQUIPPED : ANIM_EQUIP;
    else if (progress && !videoOrSkipped) v.state = ANIM_PROGRESSREWARD;
    else if (!affordable) v.state = ANIM_CANTAFFORD;
    else if (videoOrSkipped) v.state = ANIM_RVLOCKED;
    else v.state = ANIM_HIGHLIGHTEDAVAILABLE;
    return v;
}

// Stores the View even when there is no item, so LastView never describes an earlier one; the
// widgets are then left alone. Each widget is optional and is skipped when its reference is empty.
void ObjectCustomisationUIItem::UpdateButton() {
    m_view = Decide(m_customisationItemData);
    if (!m_customisationItemData) return;
    if (Ink::Button* main = m_mainButton.Get()) main->SetInteractable(m_view.mainInteractable);
    if (Ink::Button* video = m_videoRewardButton.Get()) video->gameObject()->SetActive(m_view.videoVisible);
    if (Ink::Text* price = m_price.Get()) price->gameObject()->SetActive(m_view.priceVisible);
    if (Ink::Image* lock = m_lockedImage.Get()) lock->gameObject()->SetActive(m_view.lockVisible);
    Play(m_view.state);
    if (Ink::Text* caption = m_lockedText.Get()) {
        const int32_t level = ObjectCustomisationManager::Instance()->GetUnlockLevel(m_customisationItemData);
        // The level is shown one higher than the model returns it: 4 becomes "LEVEL 5" with the
        // default prefix.
        caption->SetText(m_unlockTextFormat + " " + std::to_string(level + 1));
    }
}

// When the animator is missing or does not know the state, the callback runs at once, so a caller
// that waits for the animation still continues.
void ObjectCustomisationUIItem::Play(const char* state, const Action& callback) {
    AnimatorHelper* animator = m_animator.Get();
    if (!animator || !animator->IsNamedState(state)) {
        if (callback) callback();
        return;
    }
    animator->Play(state, callback);
}

void ObjectCustomisationUIItem::OnButtonPressed() {
    ObjectCustomisationItemData* item = m_customisationItemData;
    if (!item) return;
    ObjectCustomisationEvents::SendObjectCustomisationButtonPressed();
    ObjectCustomisationManager* model = ObjectCustomisationManager::Instance();
    // Ownership is tested first, so an owned reward video item is toggled and no longer asks for
    // an ad.
    if (model->HasUnlocked(m_clientId)) {
        ShowVFX();
        model->ToggleEquipped(item);
    } else if (item->isRewardVideo) {
        Tamsel::ShowRewardAd(ObjectCustomisationAdLocations::UNLOCK_ITEM,
                             Action(this, &ObjectCustomisationUIItem::OnVideoUnlocked));
        // Nothing has changed yet: the unlock and the redraw wait for OnVideoUnlocked.
        return;
    } else {
        BaseBank* bank = BaseBank::Instance();
        // The payment must succeed before anything is unlocked. A missing bank counts as a failed
        // purchase, and the button is only redrawn.
        if (!bank || !bank->Purchase(item->price)) {
            UpdateButton();
            return;
        }
        ShowVFX();
        Play(ANIM_PURCHASE);
        model->PurchaseCustomisation(item, true);
    }
    UpdateButton();
}

void ObjectCustomisationUIItem::OnVideoUnlocked() {
    ShowVFX();
    ObjectCustomisationManager::Instance()->UnlockCustomisation(m_customisationItemData, true);
    UpdateButton();
}

void ObjectCustomisationUIItem::ShowVFX() {
    // Without an effect parent the effect is placed under the button's own transform.
    if (const Ink::Prefab* vfx = m_vfx.Get()) Ink::Instantiate(vfx, m_vfxParent.Get() ? m_vfxParent.Get() : transform());
}

void ObjectCustomisationUIItem::PlayRandomSelectionPickHint(const Action& callback) {
    Play(ANIM_RANDOM_SELECTION_PICK_HINT, callback);
}

void ObjectCustomisationUIItem::PlayRandomSelectionPicked(const Action& callback) {
    Play(ANIM_RANDOM_SELECTION_PICKED, callback);
}

}  // namespace TamGameplay

using TamGameplay::ObjectCustomisationUIItem;
INK_REGISTER_TYPE(ObjectCustomisationUIItem);
INK_REGISTER_METHOD(ObjectCustomisationUIItem, OnButtonPressed);
