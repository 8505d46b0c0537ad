/*
 * Runs the shop's tabs, item buttons and random unlock on top of ObjectCustomisationManager, which
 * answers for ownership and prices, while BaseBank takes the money. Start spawns the tabs and
 * selects one; each selection rebuilds the item buttons, from which FindAvailableButtons derives
 * the random-unlock candidates before ConfigureValues refreshes the price and the random button. A
 * random unlock is a coroutine that goes through roulette, pick animation, payment and unlock,
 * then gathers the candidates again. The input blocker is shared by that coroutine and the timer
 * started on item presses, so whichever ends last hides it.
 */
#include "rewards/ObjectCustomisationScreen.h"

#include <algorithm>
#include <memory>
#include <string>

#include "economy/BaseBank.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Time.h"
#include "engine/ui/AuthorEvent.h"
#include "rewards/ObjectCustomisationEvents.h"
#include "rewards/ObjectCustomisationManager.h"
#include "services/Tamsel.h"
#include "ui/ScreenManager.h"

namespace TamGameplay {

namespace {

// Without a bank nothing counts as affordable, so the random button stays disabled.
bool CanAffordPrice(int64_t price) {
    BaseBank* bank = BaseBank::Instance();
    return bank && bank->CanAfford(price);
}

// Resolves the references in order and drops those whose object is gone, so the result can be
// shorter than the list.
template <class T>
std::vector<T*> Live(const std::vector<Ink::Ref<T>>& refs) {
    std::vector<T*> out;
    for (const auto& ref : refs)
        if (T* t = ref.Get()) out.push_back(t);
    return out;
}

}  // namespace

void ObjectCustomisationScreen::Start() {
    BaseBank::MoneyValueChanged += BaseBank::LongDelegate(this, &ObjectCustomisationScreen::OnMoneyChanged);
    ObjectCustomisationEvents::ObjectCustomisationButtonPressed +=
        Action(this, &ObjectCustomisationScreen::OnItemButtonPressed);
    m_subscribed = true;
    if (Ink::Button* random = m_unlockRandomButton.Get())
        m_unlockRandomAnimatorHelper = Ink::Ref<AnimatorHelper>(random->GetComponent<AnimatorHelper>());

    SetBlocker(false);
    // Handlers run synchronously inside this call, before any tab or item button has been spawned.
    ObjectCustomisationEvents::SendObjectCustomisationScreenShown(true);

    ObjectCustomisationManager* model = ObjectCustomisationManager::Instance();
    const Ink::Prefab* tabPrefab = m_tabPrefab.Get();
    for (ObjectCustomisationCategoryData* category : model->Categories()) {
        if (!category || !tabPrefab) continue;
        Ink::GameObject* go = Ink::Instantiate(tabPrefab, m_upgradeTabsRoot.Get());
        if (!go) continue;
        go->SetName("Tab_" + category->clientID);
        auto* tab = go->GetComponent<ObjectCustomisationCategoryUIItem>();
        if (!tab) continue;
        tab->Config(this, category);
        // Recorded only once the tab component is found, so TabOf returns null for a category
        // whose tab could not be built.
        m_spawnedTabs.emplace_back(category, Ink::Ref<ObjectCustomisationCategoryUIItem>(tab));
    }

    // Opening tab: a forced one wins, otherwise the category of the priciest affordable item. If
    // the chosen source yields null, including a forced tab that was never set, the first category
    // is used.
    ObjectCustomisationCategoryData* first = nullptr;
    if (model->ForceTab()) {
        first = model->TabToUse();
    } else if (ObjectCustomisationItemData* best = model->FindMostExpensiveAffordableItem()) {
        first = best->Category();
    }
    if (!first && !model->Categories().empty()) first = model->Categories().front();
    if (first) SelectUpgradePanel(first);
    FindAvailableButtons();
}

void ObjectCustomisationScreen::OnDestroy() {
    // The flag is set in Start, so a screen destroyed before Start has nothing to remove.
    if (m_subscribed) {
        BaseBank::MoneyValueChanged -= BaseBank::LongDelegate(this, &ObjectCustomisationScreen::OnMoneyChanged);
        ObjectCustomisationEvents::ObjectCustomisationButtonPressed -=
            Action(this, &ObjectCustomisationScreen::OnItemButtonPressed);
        m_subscribed = false;
    }
    Screen::OnDestroy();
}

ObjectCustomisationCategoryUIItem* ObjectCustomisationScreen::TabOf(const ObjectCustomisationCategoryData* category) const {
    for (const auto& [data, tab] : m_spawnedTabs)
        if (data == category) return tab.Get();
    return nullptr;
}

// Leaves the candidate list empty and the random button unrefreshed; the caller has to follow with
// FindAvailableButtons, as Start does. A category without a tab still gets its panel, but no tab
// is then current.
void ObjectCustomisationScreen::SelectUpgradePanel(ObjectCustomisationCategoryData* category) {
    if (ObjectCustomisationCategoryUIItem* current = m_currentSelectedTab.Get()) current->SetDeselected();
    m_currentSelectedTab = Ink::Ref<ObjectCustomisationCategoryUIItem>(TabOf(category));
    EnableUpgradePanel(category);
    if (ObjectCustomisationCategoryUIItem* current = m_currentSelectedTab.Get()) current->SetSelected();
}

void ObjectCustomisationScreen::CategoryTabPressed(ObjectCustomisationCategoryUIItem* tab) {
    // Switching tabs would destroy the buttons the roulette is stepping through, so presses are
    // ignored until it ends.
    if (IsRandomUnlockRunning() || !tab) return;
    if (ObjectCustomisationCategoryUIItem* current = m_currentSelectedTab.Get()) current->SetDeselected();
    m_currentSelectedTab = Ink::Ref<ObjectCustomisationCategoryUIItem>(tab);
    EnableUpgradePanel(tab->categoryData());
    tab->SetSelected();
    FindAvailableButtons();
}

void ObjectCustomisationScreen::EnableUpgradePanel(ObjectCustomisationCategoryData* category) {
    for (auto& button : m_spawnedButtons)
        if (ObjectCustomisationUIItem* b = button.Get()) Ink::Destroy(b->gameObject());
    m_spawnedButtons.clear();
    // The candidates refer to the buttons just destroyed, so both lists are emptied together.
    m_availableRandomUnlockButtons.clear();
    const Ink::Prefab* prefab = m_buttonPrefab.Get();
    for (ObjectCustomisationItemData* item : ObjectCustomisationManager::Instance()->GetDataForCategory(category)) {
        Ink::GameObject* go = prefab ? Ink::Instantiate(prefab, m_upgradePanelsRoot.Get()) : nullptr;
        auto* button = go ? go->GetComponent<ObjectCustomisationUIItem>() : nullptr;
        if (!button) continue;
        go->SetName("Item_" + item->clientID);
        button->Config(item);
        m_spawnedButtons.emplace_back(button);
    }
    // Raised once the new buttons exist, but before the candidates have been gathered from them.
    ObjectCustomisationEvents::SendCategorySelected(category);
}

std::vector<ObjectCustomisationUIItem*> ObjectCustomisationScreen::SpawnedButtons() const { return Live(m_spawnedButtons); }

std::vector<ObjectCustomisationUIItem*> ObjectCustomisationScreen::AvailableRandomUnlockButtons() const {
    return Live(m_availableRandomUnlockButtons);
}

void ObjectCustomisationScreen::FindAvailableButtons() {
    m_availableRandomUnlockButtons.clear();
    const ObjectCustomisationManager* model = ObjectCustomisationManager::Instance();
    for (const auto& ref : m_spawnedButtons) {
        ObjectCustomisationUIItem* button = ref.Get();
        const ObjectCustomisationItemData* item = button ? button->CustomisationItemData() : nullptr;
        if (item && item->isRandomUnlock && !model->HasUnlocked(item->clientID))
            m_availableRandomUnlockButtons.push_back(ref);
    }
    ConfigureValues();
}

std::optional<int32_t> ObjectCustomisationScreen::GetCurrentValue() const {
    const ObjectCustomisationCategoryUIItem* tab = m_currentSelectedTab.Get();
    return ObjectCustomisationManager::Instance()->GetRandomUnlockPrice(tab ? tab->categoryData() : nullptr);
}

void ObjectCustomisationScreen::ConfigureValues() {
    const std::optional<int32_t> price = GetCurrentValue();
    // No price list: nothing can be bought at random, and no price is read from an empty list.
    const bool affordable = price && CanAffordPrice(*price);
    if (Ink::Text* text = m_unlockRandomText.Get()) text->SetText(price ? std::to_string(*price) : std::string());
    Ink::Button* button = m_unlockRandomButton.Get();
    if (!button) return;
    button->SetInteractable(affordable);
    const int candidates = static_cast<int>(AvailableRandomUnlockButtons().size());
    // The minimum is exclusive: at 0 a single candidate shows the button, at 2 it takes three. The
    // second test keeps the button hidden without candidates even if the minimum is negative.
    const bool shown = price && candidates > m_minButtonsAvailable && candidates > 0;
    button->gameObject()->SetActive(shown);
    if (!shown) return;
    if (AnimatorHelper* helper = m_unlockRandomAnimatorHelper.Get())
        helper->Play(affordable ? ANIM_RANDOM_BUTTON_IDLE : ANIM_RANDOM_BUTTON_DEACTIVATED);
}

void ObjectCustomisationScreen::UnlockRandomPressed() {
    if (IsRandomUnlockRunning()) return;
    const std::optional<int32_t> price = GetCurrentValue();
    if (!price || AvailableRandomUnlockButtons().empty() || !CanAffordPrice(*price)) return;
    // The price is fixed here and handed to the coroutine, so the player pays the amount shown at
    // the press. The stored handle is what makes IsRandomUnlockRunning true.
    m_randomUnlockTask = StartCoroutine(RandomUnlockSequence(*price));
}

Ink::Task ObjectCustomisationScreen::RandomUnlockSequence(int32_t price) {
    // A copy, because the member list can be rebuilt while this coroutine is suspended, and the
    // count and index below must keep matching it.
    const std::vector<Ink::Ref<ObjectCustomisationUIItem>> candidates = m_availableRandomUnlockButtons;
    const size_t count = candidates.size();
    SetBlocker(true);
    // The winner is drawn before the roulette starts; the animation only leads up to it.
    // UnlockRandomPressed has already refused an empty list, so count is at least 1.
    const size_t randomIndex = static_cast<size_t>(Ink::Random::Range(0, static_cast<int>(count)));
    // Every round starts at the winner and wraps, so the last hint falls on its predecessor and
    // the pick comes next in order. With 4 candidates and index 2 the order is 2, 3, 0, 1. Waits
    // grow by round: at the defaults 0.06, 0.12 and 0.18 seconds per step, about 1.44 seconds in
    // total.
    for (int round = 1; round <= m_numberLoops; ++round) {
        for (size_t step = 0; step < count; ++step) {
            if (ObjectCustomisationUIItem* button = candidates[(randomIndex + step) % count].Get())
                button->PlayRandomSelectionPickHint();
            Tamsel::TriggerHaptics(Tamsel::HapticType::LIGHT);
            co_await Ink::WaitForSeconds{m_delayTime * static_cast<float>(round)};
        }
    }
    co_await Ink::NextFrame{};
    for (const auto& ref : candidates)
        if (ObjectCustomisationUIItem* button = ref.Get()) button->Config();

    // The pick is awaited here rather than in the animation's callback, so stopping this task
    // (back, destruction) cancels the award as well.
    auto picked = std::make_shared<bool>(false);
    const Ink::Ref<ObjectCustomisationUIItem> chosen = candidates[randomIndex];
    if (ObjectCustomisationUIItem* button = chosen.Get())
        button->PlayRandomSelectionPicked(Action::Lambda([picked] { *picked = true; }, this));
    // Ends when the animation reports back, the button disappears, or the summed frame times reach
    // the limit.
    for (float waited = 0.f; !*picked && chosen.Get() && waited < PICKED_WAIT_LIMIT;) {
        co_await Ink::NextFrame{};
        waited += Ink::Time::deltaTime();
    }
    // If the chosen button is gone, no money is taken and no item is awarded.
    if (ObjectCustomisationUIItem* button = chosen.Get()) RandomUnlockItem(button->CustomisationItemData(), price);
    else FindAvailableButtons();
    FinishRandomUnlock();
}

// The bank has the final word here, since the balance may have changed since the press. A refusal
// leaves the item and the price index untouched.
void ObjectCustomisationScreen::RandomUnlockItem(ObjectCustomisationItemData* item, int32_t price) {
    BaseBank* bank = BaseBank::Instance();
    // Pay first: an item is won only when the bank took the price.
    if (!item || !bank || !bank->Purchase(price)) {
        FindAvailableButtons();
        return;
    }
    // Set before the unlock, so code that reads the item's price during it sees the amount paid.
    item->price = price;
    ObjectCustomisationManager::Instance()->UnlockCustomisation(item, true);
    // Moves this category to its next price; the id as sub key keeps the categories' counts apart.
    // With prices 100, 200, 300 the indices 0, 1, 2 give those values, and later ones stay at 300.
    if (const ObjectCustomisationCategoryData* category = item->Category())
        Tamsel::IncrementAndSetInt(ObjectCustomisationManager::RANDOM_UNLOCK_INDEX_KEY, 0, category->clientID);
    // Has to follow both the unlock and the increment: it drops the won item from the candidates
    // and shows the next price.
    FindAvailableButtons();
}

// Clears the handle first, which lets tabs and the random button respond again. The blocker stays
// up if an item press still has its timer running.
void ObjectCustomisationScreen::FinishRandomUnlock() {
    m_randomUnlockTask = {};
    if (!Ink::TaskScheduler::IsRunning(m_blockTask)) SetBlocker(false);
}

void ObjectCustomisationScreen::OnItemButtonPressed() {
    SetBlocker(true);
    // Each press restarts the timer instead of adding a second one: with 0.75 seconds, presses at
    // 0 and 0.5 block until 1.25.
    StopCoroutine(m_blockTask);
    m_blockTask = StartCoroutine(BlockInputFor(m_blockInputForXAfterPressed));
}

Ink::Task ObjectCustomisationScreen::BlockInputFor(float seconds) {
    co_await Ink::WaitForSeconds{seconds};
    m_blockTask = {};
    if (!IsRandomUnlockRunning()) SetBlocker(false);
}

void ObjectCustomisationScreen::SetBlocker(bool shown) {
    if (Ink::GameObject* blocker = m_inputBlocker.Get()) blocker->SetActive(shown);
}

// Reports the blocker object's own active flag, so it is false when no blocker is assigned, even
// during a roulette.
bool ObjectCustomisationScreen::IsInputBlocked() const {
    const Ink::GameObject* blocker = m_inputBlocker.Get();
    return blocker && blocker->activeSelf();
}

void ObjectCustomisationScreen::OnBackPressed() {
    // Leaving mid-roulette or mid-block: the pending steps die with their tasks.
    StopAllCoroutines();
    // Stopped coroutines never reach the lines that reset their handles, and IsRandomUnlockRunning
    // would otherwise stay true.
    m_randomUnlockTask = {};
    m_blockTask = {};
    SetBlocker(false);
    ObjectCustomisationEvents::SendObjectCustomisationScreenShown(false);
    // Called through a copy, so a callback that replaces m_onComplete does not alter the one being
    // run.
    Action onComplete = m_onComplete;
    if (onComplete) onComplete();
    auto* screens = TamUserInterface::ScreenManager::Instance();
    // The callback may already have changed the screen stack; popping without this check could
    // remove a different screen.
    if (screens && screens->GetCurrentScreen() == this) screens->PopScreen();
}

}  // namespace TamGameplay

using TamGameplay::ObjectCustomisationScreen;
INK_REGISTER_TYPE(ObjectCustomisationScreen);
INK_REGISTER_METHOD(ObjectCustomisationScreen, UnlockRandomPressed);
INK_REGISTER_METHOD(ObjectCustomisationScreen, OnBackPressed);
