#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "rewards/ObjectCustomisationCategoryUIItem.h"
#include "rewards/ObjectCustomisationUIItem.h"
#include "ui/AnimatorHelper.h"
#include "ui/Screen.h"

namespace TamGameplay {

/// The shop of the customisation model: one tab per category, one button per item of the
/// selected one, and a random unlock that buys a random locked item of the category after a
/// roulette over the candidates. Every timed step runs on the screen, so leaving or destroying
/// it cancels the roulette and the input blocker's timer. Main thread only.
class ObjectCustomisationScreen : public TamUserInterface::Screen {
public:
    using Action = Ink::Callback<void()>;
    static constexpr const char* ANIM_RANDOM_BUTTON_IDLE = "RandomButton-Idle";
    static constexpr const char* ANIM_RANDOM_BUTTON_DEACTIVATED = "RandomButton-Deactivated";
    /// Game seconds the random unlock waits for the pick animation to end before awarding anyway,
    /// so a stopped or missing animation cannot keep the input blocked.
    static constexpr float PICKED_WAIT_LIMIT = 2.f;

    void Start() override;
    void OnDestroy() override;

    void SelectUpgradePanel(ObjectCustomisationCategoryData* category);
    void CategoryTabPressed(ObjectCustomisationCategoryUIItem* tab);
    /// The candidates of the random unlock: locked random items of the panel, in button order.
    void FindAvailableButtons();
    /// Price label, random button click handling, visibility and animation.
    void ConfigureValues();
    /// The selected category's next random-unlock price; none without prices.
    std::optional<int32_t> GetCurrentValue() const;
    /// Bound to the random button: starts the roulette when the price is affordable.
    void UnlockRandomPressed();
    /// Leaves the screen: cancels the roulette, raises ScreenShown(false), calls the completion
    /// callback, and pops the screen when it is still the top one.
    void OnBackPressed() override;
    void SetOnComplete(const Action& callback) { m_onComplete = callback; }

    std::vector<ObjectCustomisationUIItem*> SpawnedButtons() const;
    std::vector<ObjectCustomisationUIItem*> AvailableRandomUnlockButtons() const;
    ObjectCustomisationCategoryUIItem* CurrentTab() const { return m_currentSelectedTab.Get(); }
    ObjectCustomisationCategoryUIItem* TabOf(const ObjectCustomisationCategoryData* category) const;
    bool IsInputBlocked() const;
    bool IsRandomUnlockRunning() const { return !m_randomUnlockTask.IsNone(); }

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_upgradeTabsRoot", &ObjectCustomisationScreen::m_upgradeTabsRoot)
            .Field("m_upgradePanelsRoot", &ObjectCustomisationScreen::m_upgradePanelsRoot)
            .Field("m_tabPrefab", &ObjectCustomisationScreen::m_tabPrefab)
            .Field("m_buttonPrefab", &ObjectCustomisationScreen::m_buttonPrefab)
            .Field("m_blockInputForXAfterPressed", &ObjectCustomisationScreen::m_blockInputForXAfterPressed)
            .Field("m_inputBlocker", &ObjectCustomisationScreen::m_inputBlocker)
            .Field("m_unlockRandomText", &ObjectCustomisationScreen::m_unlockRandomText)
            .Field("m_unlockRandomButton", &ObjectCustomisationScreen::m_unlockRandomButton)
            .Field("m_minButtonsAvailable", &ObjectCustomisationScreen::m_minButtonsAvailable)
            .Field("m_numberLoops", &ObjectCustomisationScreen::m_numberLoops)
            .Field("m_delayTime", &ObjectCustomisationScreen::m_delayTime);
    }

private:
    void EnableUpgradePanel(ObjectCustomisationCategoryData* category);
    void OnMoneyChanged(int64_t) { ConfigureValues(); }
    void OnItemButtonPressed();
    void SetBlocker(bool shown);
    Ink::Task BlockInputFor(float seconds);
    Ink::Task RandomUnlockSequence(int32_t price);
    void RandomUnlockItem(ObjectCustomisationItemData* item, int32_t price);
    void FinishRandomUnlock();

    Ink::Ref<Ink::Transform> m_upgradeTabsRoot;
    Ink::Ref<Ink::Transform> m_upgradePanelsRoot;
    Ink::PrefabRef m_tabPrefab;
    Ink::PrefabRef m_buttonPrefab;
    float m_blockInputForXAfterPressed = 0.75f;
    Ink::Ref<Ink::GameObject> m_inputBlocker;
    Ink::Ref<Ink::Text> m_unlockRandomText;
    Ink::Ref<Ink::Button> m_unlockRandomButton;
    int32_t m_minButtonsAvailable = 0;
    int32_t m_numberLoops = 3;
    float m_delayTime = 0.06f;

    Ink::Ref<ObjectCustomisationCategoryUIItem> m_currentSelectedTab;
    std::vector<std::pair<ObjectCustomisationCategoryData*, Ink::Ref<ObjectCustomisationCategoryUIItem>>> m_spawnedTabs;
    std::vector<Ink::Ref<ObjectCustomisationUIItem>> m_spawnedButtons;
    std::vector<Ink::Ref<ObjectCustomisationUIItem>> m_availableRandomUnlockButtons;
    Action m_onComplete;
    Ink::Ref<AnimatorHelper> m_unlockRandomAnimatorHelper;
    Ink::TaskHandle m_blockTask;
    Ink::TaskHandle m_randomUnlockTask;
    bool m_subscribed = false;
};

}  // namespace TamGameplay
