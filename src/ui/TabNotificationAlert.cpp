/*
 * Rechecks a shop tab's badge on each money change, from Awake until OnDestroy, with a first check
 * in Start. The amount passed in is ignored; the answer comes from the category of the linked tab.
 */
#include "ui/TabNotificationAlert.h"

#include "economy/BaseBank.h"
#include "rewards/ObjectCustomisationManager.h"

using TamGameplay::BaseBank;

void TabNotificationAlert::Awake() {
    BaseBank::MoneyValueChanged += BaseBank::LongDelegate(this, &TabNotificationAlert::Check);
}

void TabNotificationAlert::OnDestroy() {
    BaseBank::MoneyValueChanged -= BaseBank::LongDelegate(this, &TabNotificationAlert::Check);
    BaseBehaviour::OnDestroy();
}

void TabNotificationAlert::Check(int64_t) {
    Ink::GameObject* badge = m_notificationAlert.Get();
    if (!badge) return;
    const auto* tab = m_objectCustomisationCategoryUIItem.Get();
    // Without a linked tab the badge is switched off.
    badge->SetActive(tab && TamGameplay::ObjectCustomisationManager::Instance()->CanAffordRandomUnlock(tab->categoryData()));
}

INK_REGISTER_TYPE(TabNotificationAlert);
