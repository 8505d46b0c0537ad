/*
 * Shows or hides one part according to its item's equipped state. Config subscribes and refreshes,
 * each ItemEquipped event refreshes again, and Clean ends the subscription.
 */
#include "rewards/ObjectCustomisationItem.h"

#include "engine/core/GameObject.h"
#include "rewards/ObjectCustomisationEvents.h"
#include "rewards/ObjectCustomisationManager.h"

namespace TamGameplay {

using ItemDelegate = ObjectCustomisationEvents::ItemDelegate;

void ObjectCustomisationItem::Config() {
    // The flag keeps repeated Config calls from subscribing twice.
    if (!m_subscribed) {
        ObjectCustomisationEvents::ItemEquipped += ItemDelegate(this, &ObjectCustomisationItem::OnItemEquipped);
        m_subscribed = true;
    }
    UpdateItem();
}

// The argument is ignored because equipping another item may have unequipped this one.
void ObjectCustomisationItem::OnItemEquipped(ObjectCustomisationItemData*) { UpdateItem(); }

void ObjectCustomisationItem::UpdateItem() {
    if (!m_automaticallyUpdate) return;
    const ObjectCustomisationItemData* data = m_data.Get();
    gameObject()->SetActive(data && ObjectCustomisationManager::Instance()->IsEquipped(data->clientID));
}

// While automatic updates are on, the next ItemEquipped event overrides this.
void ObjectCustomisationItem::ManuallyUpdate(bool enable) { gameObject()->SetActive(enable); }

void ObjectCustomisationItem::Clean() {
    if (!m_subscribed) return;
    ObjectCustomisationEvents::ItemEquipped -= ItemDelegate(this, &ObjectCustomisationItem::OnItemEquipped);
    m_subscribed = false;
}

// Clean does nothing if the controller has already called it.
void ObjectCustomisationItem::OnDestroy() {
    Clean();
    BaseBehaviour::OnDestroy();
}

}  // namespace TamGameplay

using TamGameplay::ObjectCustomisationItem;
INK_REGISTER_TYPE(ObjectCustomisationItem);
