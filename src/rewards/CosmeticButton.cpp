/*
 * Drives a button that cycles through cosmetics, with the cosmetic manager as the source of what
 * is equipped, next and unlocked. Start and Refresh redraw and set visibility, while a press
 * equips and then only redraws.
 */
#include "rewards/CosmeticButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/AuthorEvent.h"
#include "rewards/CosmeticManager.h"

namespace TamGameplay {

void CosmeticButton::Start() {
    m_activeCosmeticData = CosmeticManager::Instance()->GetEquippedCosmetic();
    Refresh();
}

void CosmeticButton::Refresh() {
    UpdateVisuals();
    gameObject()->SetActive(CosmeticManager::Instance()->NumberOfUnlocks() > MIN_NUM_UNLOCKS);
}

void CosmeticButton::UpdateVisuals() {
    CosmeticManager* manager = CosmeticManager::Instance();
    const CosmeticData* shown = m_displayNextItem ? manager->GetNextCosmetic() : manager->GetEquippedCosmetic();
    // With nothing to show, the icon and label keep their previous content, but the counter below
    // is still updated.
    if (shown) {
        // The button image is preferred; the display image stands in when it is empty.
        if (Ink::Image* icon = m_cosmeticIcon.Get())
            icon->SetSprite(shown->buttonImage.empty() ? shown->displayImage : shown->buttonImage);
        if (Ink::Text* label = m_cosmeticLabel.Get()) label->SetText(shown->localKey);
    }
    // The total is one more than the manager's count: 3 unlocks with a count of 5 reads "3/6".
    if (Ink::Text* counter = m_unlockNumDisplay.Get())
        counter->SetText(std::to_string(manager->NumberOfUnlocks()) + "/" +
                         std::to_string(manager->NumberOfCosmetics() + 1));
}

void CosmeticButton::OnCosmticButtonPressed() {
    CosmeticManager* manager = CosmeticManager::Instance();
    m_activeCosmeticData = manager->GetNextCosmetic();
    if (m_activeCosmeticData) manager->EquipCosmetic(m_activeCosmeticData->clientID);
    // Redrawn after equipping, because the next cosmetic is looked up afresh from the manager.
    UpdateVisuals();
}

}  // namespace TamGameplay

using TamGameplay::CosmeticButton;
INK_REGISTER_TYPE(CosmeticButton);
INK_REGISTER_METHOD(CosmeticButton, OnCosmticButtonPressed);
