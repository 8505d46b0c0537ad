#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "flow/BaseBehaviour.h"

namespace TamGameplay {

class InventoryItemData;
class PopUpProgressReward;

/// Shows one item's progress towards its progress reward: icon, fill and percentage.
class ProgressRewardItem : public TamCore::BaseBehaviour {
public:
    static constexpr const char* UNLOCKED_ANIM = "Unlocked";
    static constexpr const char* STILL_LOCKED_ANIM = "StillLocked";
    static constexpr float LERP_WAIT = 0.5f;
    static constexpr float HAPTICS_EVERY_X_SECONDS = 0.1f;

    /// Takes the next item of the registry's source; one already at 100 % is skipped (progress
    /// reset) and the following one is shown. Shows nothing when no item is left.
    void Config(int32_t levelForOverride, PopUpProgressReward* progressRewardPopup);
    /// Percentage text (rounded, ties to even), bar fill p/100 and icon fill 1 - p/100.
    void UpdateDisplay(float newPercentage);

    InventoryItemData* ItemData() const { return m_itemData; }
    float CurrentProgress() const { return m_currentProgress; }

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_displayImage", &ProgressRewardItem::m_displayImage)
            .Field("m_fillImageDisplay", &ProgressRewardItem::m_fillImageDisplay)
            .Field("m_fillImageBar", &ProgressRewardItem::m_fillImageBar)
            .Field("m_progressDisplayText", &ProgressRewardItem::m_progressDisplayText)
            .Field("m_uiAnimator", &ProgressRewardItem::m_uiAnimator)
            .Field("m_percentageFormat", &ProgressRewardItem::m_percentageFormat);
    }

private:
    void FetchUnlockData();

    Ink::Ref<Ink::Image> m_displayImage;
    Ink::Ref<Ink::Image> m_fillImageDisplay;
    Ink::Ref<Ink::Image> m_fillImageBar;
    Ink::Ref<Ink::Text> m_progressDisplayText;
    Ink::Ref<Ink::UiAnimator> m_uiAnimator;
    std::string m_percentageFormat = "{0}%";
    Ink::Ref<PopUpProgressReward> m_progressRewardPopup;
    InventoryItemData* m_itemData = nullptr;
    float m_currentProgress = 0.f;
    int32_t m_levelForOverride = 0;
};

}  // namespace TamGameplay
