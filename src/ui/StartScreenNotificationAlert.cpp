/*
 * Lights the shop badge by asking the customisation manager whether any random unlock is
 * affordable. Start does a first check, and each money change repeats it until OnDestroy.
 */
#include "ui/StartScreenNotificationAlert.h"

#include "economy/BaseBank.h"
#include "rewards/ObjectCustomisationManager.h"

using TamGameplay::BaseBank;
using TamGameplay::ObjectCustomisationManager;

void StartScreenNotificationAlert::Start() {
    BaseBank::MoneyValueChanged += BaseBank::LongDelegate(this, &StartScreenNotificationAlert::Check);
    m_subscribed = true;
    Check(0);
}

void StartScreenNotificationAlert::OnDestroy() {
    // The flag covers an object destroyed before its Start, which has added no delegate.
    if (m_subscribed) BaseBank::MoneyValueChanged -= BaseBank::LongDelegate(this, &StartScreenNotificationAlert::Check);
    m_subscribed = false;
    BaseBehaviour::OnDestroy();
}

// The amount is ignored, which is why Start can pass 0.
void StartScreenNotificationAlert::Check(int64_t) {
    Ink::GameObject* badge = m_shopNotification.Get();
    if (!badge) return;
    // A scene without the shop model shows no badge rather than making an empty model.
    badge->SetActive(ObjectCustomisationManager::Exist() && ObjectCustomisationManager::Instance()->CanAffordAnyRandomUnlock());
}

INK_REGISTER_TYPE(StartScreenNotificationAlert);
