/*
 * Shows how far the next progress reward has come, as text, a bar and a picture. Config fetches
 * the item and its stored percentage, moves past an item that is already full, and passes the
 * result to UpdateDisplay.
 */
#include "rewards/ProgressRewardItem.h"

#include <cmath>

#include "economy/InventoryItemData.h"
#include "economy/NumberFormat.h"
#include "rewards/IProgressRewardable.h"
#include "rewards/PopUpProgressReward.h"
#include "rewards/ProgressRewardManager.h"

namespace TamGameplay {

// With no source or no item left, the item is null and progress is 0.
void ProgressRewardItem::FetchUnlockData() {
    IProgressRewardable* source = ProgressRewardManager::Instance()->ProgressRewardable();
    m_itemData = source ? source->GetNextProgressRewardUnlock() : nullptr;
    m_currentProgress = m_itemData ? ProgressRewardManager::GetRewardProgressFromClientID(m_itemData->clientID) : 0.f;
}

void ProgressRewardItem::Config(int32_t levelForOverride, PopUpProgressReward* progressRewardPopup) {
    m_progressRewardPopup = Ink::Ref<PopUpProgressReward>(progressRewardPopup);
    m_levelForOverride = levelForOverride;
    FetchUnlockData();
    // A full percentage here means the item was left undecided earlier. It is skipped, its
    // progress reset, and the next one fetched; this happens once, not in a loop.
    if (m_itemData && m_currentProgress >= ProgressRewardManager::TARGET_PERCENT) {
        const std::string id = m_itemData->clientID;
        // No null check is needed: an item was found, so the source existed.
        ProgressRewardManager::Instance()->ProgressRewardable()->SkipItemWithClientId(id);
        ProgressRewardManager::SetNewProgressForClientID(id, 0.f);
        FetchUnlockData();
    }
    if (Ink::Image* image = m_displayImage.Get(); image && m_itemData) image->SetSprite(m_itemData->displayImage);
    if (Ink::Image* fill = m_fillImageDisplay.Get(); fill && m_itemData) fill->SetSprite(m_itemData->displayImage);
    UpdateDisplay(m_currentProgress);
}

void ProgressRewardItem::UpdateDisplay(float newPercentage) {
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    const auto rounded = static_cast<int64_t>(std::nearbyint(newPercentage));
    if (Ink::Text* text = m_progressDisplayText.Get())
        text->SetText(NumberFormat::Composite(m_percentageFormat, std::to_string(rounded)));
    if (Ink::Image* bar = m_fillImageBar.Get()) bar->SetFillAmount(newPercentage / 100.f);
    // Runs opposite to the bar. At 62.5 the text shows 62, the bar fills to 0.625 and this image
    // to 0.375.
    if (Ink::Image* fill = m_fillImageDisplay.Get()) fill->SetFillAmount(1.f - newPercentage / 100.f);
}

}  // namespace TamGameplay

using TamGameplay::ProgressRewardItem;
INK_REGISTER_TYPE(ProgressRewardItem);
