/*
 * Shows a cosmetic and gives it to the player when the pop-up ends, by the close button or by a
 * timer. Both paths meet in TryAwardPrize, whose m_awarded flag keeps the second from awarding
 * again.
 */
#include "rewards/PopUpCosmeticUnlock.h"

#include "engine/ui/AuthorEvent.h"
#include "rewards/CosmeticManager.h"

namespace TamGameplay {

void PopUpCosmeticUnlock::Config(CosmeticData* unlockData, const Action& closeCallback, bool autoClose,
                                 bool awardOnClose) {
    // awardOnClose replaces the m_autoAwardUnlock value loaded from the prefab.
    m_unlockData = unlockData;
    m_closeCallback = closeCallback;
    m_autoAwardUnlock = awardOnClose;
    if (unlockData) {
        if (Ink::Image* image = m_displayImage.Get()) image->SetSprite(unlockData->displayImage);
        if (Ink::Text* name = m_displayName.Get(); name && !unlockData->localKey.empty())
            name->SetText(unlockData->localKey);
    }
    if (autoClose) StartCoroutine(DelayClosed());
}

Ink::Task PopUpCosmeticUnlock::DelayClosed() {
    co_await Ink::WaitForSeconds{static_cast<float>(CLOSED_DELAY)};
    // The close button may have been pressed during the wait; that path has already handled the
    // award.
    if (IsClosing()) co_return;
    TryAwardPrize();
    // The member is emptied before the call, so the callback cannot be run a second time through
    // it.
    Action callback = m_closeCallback;
    m_closeCallback = {};
    if (callback) callback();
    Close();
}

void PopUpCosmeticUnlock::OnCloseButtonPressed() {
    if (IsClosing()) return;
    TryAwardPrize();
    Close();
}

void PopUpCosmeticUnlock::TryAwardPrize() {
    // Close button and timer may both reach here; the prize is given once.
    if (m_awarded || !m_autoAwardUnlock || !m_unlockData) return;
    // Set before the unlock call, so re-entering this method from there does nothing.
    m_awarded = true;
    CosmeticManager::Instance()->UnlockCosmeticWithClientID(m_unlockData->clientID, true);
}

}  // namespace TamGameplay

using TamGameplay::PopUpCosmeticUnlock;
INK_REGISTER_TYPE(PopUpCosmeticUnlock);
INK_REGISTER_METHOD(PopUpCosmeticUnlock, OnCloseButtonPressed);
