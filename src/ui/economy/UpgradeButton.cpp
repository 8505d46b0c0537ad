/*
 * Ties one upgrade of the registry to a button on screen. UpdateUI is the hub: it reads level,
 * price and texts from the registry, caches the price in m_upgradeCost and picks the animation
 * state. Start, later enables, balance changes and GameStarted all lead to it. A press buys at the
 * cached price, redraws, and a frame later plays the pressed state, whose end redraws again. The
 * shake loop runs beside this and reads the same cached price, so UpdateUI has to run before any
 * path that relies on it.
 */
#include "ui/economy/UpgradeButton.h"

#include "economy/BaseBank.h"
#include "economy/NumberFormat.h"
#include "economy/UpgradeManager.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "flow/GameplayEvents.h"
#include "services/Canopy.h"
#include "services/CanopyAudio.h"
#include "services/Tamsel.h"

namespace TamGameplay {

INK_REGISTER_TYPE_AS(UpgradeButton, "UpgradeButton");
INK_REGISTER_METHOD(UpgradeButton, OnPressed);
static const bool s_costTypeNames = Ink::EnumNames<UpgradeButton::CostType>::Register({{"MONEY", 0}});

void UpgradeButton::Awake() {
    BaseBank::MoneyValueChanged += BaseBank::LongDelegate(this, &UpgradeButton::OnMoneyChanged);
    // The flow raises GameStarted when the balance may have changed off screen: refresh.
    GameplayEvents::GameStarted += GameplayEvents::BasicDelegate(this, &UpgradeButton::OnGameStarted);
    m_subscribed = true;
    m_animatorHelper = Ink::Ref<AnimatorHelper>(GetComponent<AnimatorHelper>());
    m_button = Ink::Ref<Ink::Button>(gameObject()->GetComponentInChildren<Ink::Button>(true));
}

// The flag limits the removal to a button whose Awake has run, and makes a second call harmless.
// The delegates are built from the same object and method as in Awake, which is how they match the
// ones added there.
void UpgradeButton::OnDestroy() {
    BaseBehaviour::OnDestroy();
    if (!m_subscribed) return;
    BaseBank::MoneyValueChanged -= BaseBank::LongDelegate(this, &UpgradeButton::OnMoneyChanged);
    GameplayEvents::GameStarted -= GameplayEvents::BasicDelegate(this, &UpgradeButton::OnGameStarted);
    m_subscribed = false;
}

void UpgradeButton::Start() {
    UpgradeManager* upgrades = UpgradeManager::Instance();
    if (Ink::Text* name = m_nameText.Get(); name && upgrades) name->SetText(upgrades->GetName(m_upgradeType));
    // Counts a start at which the upgrade was affordable. This comes before UpdateUI because the
    // hint there compares the stored count: with a limit of 3, the third such start already shows
    // the arrow.
    if (upgrades && CanAffordCost()) Tamsel::IncrementAndSetInt(AFFORD_KEY, 0, m_upgradeType);
    SetOrder();
    UpdateUI();
    m_started = true;
}

void UpgradeButton::OnEnable() {
    // Before Start has run this does nothing, so the first draw belongs to Start, after the name
    // and order are set.
    if (m_started) UpdateUI();
}

// Asks the registry for the current price instead of using m_upgradeCost, which is still 0 when
// Start calls this. A missing bank or registry counts as not affordable.
bool UpgradeButton::CanAffordCost() const {
    BaseBank* bank = BaseBank::Instance();
    UpgradeManager* upgrades = UpgradeManager::Instance();
    return bank && upgrades && bank->CanAfford(upgrades->GetCost(m_upgradeType));
}

bool UpgradeButton::IsAtLevelCap() const {
    UpgradeManager* upgrades = UpgradeManager::Instance();
    return upgrades && upgrades->IsAtLevelCap(m_upgradeType);
}

bool UpgradeButton::RandomVideoRewardChance() const {
    UpgradeManager* upgrades = UpgradeManager::Instance();
    const int32_t chance = upgrades ? upgrades->GetFreeUpgradeAfterUpgradingChance(m_upgradeType) : 0;
    // A chance of 25 wins on rolls 0 to 24; 0 never wins, and 100 or more always does.
    return Ink::Random::Range(0, 100) < chance;
}

void UpgradeButton::SetOrder() {
    UpgradeManager* upgrades = UpgradeManager::Instance();
    // A negative order, also used when there is no registry, leaves the button where the layout
    // put it.
    const int32_t order = upgrades ? upgrades->GetOrder(m_upgradeType) : -1;
    if (order >= 0) transform()->SetSiblingIndex(order);
}

void UpgradeButton::SetInteractable(bool interactable) {
    if (Ink::Button* button = m_button.Get()) button->SetInteractable(interactable);
}

// Without an animator helper nothing plays and finished is not called, so no step may depend on it
// alone.
void UpgradeButton::PlayState(const char* state, const AnimatorHelper::Action& finished) {
    if (AnimatorHelper* helper = m_animatorHelper.Get()) helper->Play(state, finished);
}

// Judges by the cached price, so m_upgradeCost must be up to date. Without a bank the button is
// disabled.
void UpgradeButton::PlayAffordState() {
    BaseBank* bank = BaseBank::Instance();
    const bool affordable = bank && bank->CanAfford(m_upgradeCost);
    SetInteractable(affordable);
    PlayState(affordable ? ANIM_UPGRADEBUTTON_DEFAULT : ANIM_UPGRADEBUTTON_DISABLED);
}

void UpgradeButton::UpdateUI() {
    UpgradeManager* upgrades = UpgradeManager::Instance();
    BaseBank* bank = BaseBank::Instance();
    if (!upgrades || !bank) return;
    const int32_t level = upgrades->GetLevel(m_upgradeType);
    m_upgradeCost = upgrades->GetCost(m_upgradeType);
    if (Ink::Text* t = m_costText.Get()) t->SetText(upgrades->GetCostFormatted(m_upgradeType));
    if (Ink::Text* t = m_valueText.Get()) t->SetText(upgrades->GetValueFormatted(m_upgradeType));
    // Levels count from 0 in the registry but from 1 on screen: level 0 reads "Level 1" with the
    // default format.
    if (Ink::Text* t = m_levelText.Get()) t->SetText(NumberFormat::Composite(m_levelFormat, std::to_string(level + 1)));
    const bool capped = IsAtLevelCap();
    // Without an arrow the whole hint step is skipped, and the registry is not told about a hint
    // either.
    if (m_FTUEUpgradeArrow) {
        const int32_t attempts = upgrades->GetAttemptsWhilstAvailableBeforeUpgradeHint(m_upgradeType);
        const bool neverPurchased = !Tamsel::GetBool(PURCHASED_KEY, false, m_upgradeType);
        // An affordable upgrade below its cap gets the hint if it was never bought, or once enough
        // affordable starts have been counted since the last purchase. A limit of -1 turns the
        // second case off, leaving only the hint before the first purchase.
        const bool hint = !capped && bank->CanAfford(m_upgradeCost) &&
                          (neverPurchased || (attempts != -1 && Tamsel::GetInt(AFFORD_KEY, 0, m_upgradeType) >= attempts));
        EnableUpgradeHint(hint);
    }
    // The cap is settled before affordability; otherwise PlayAffordState would make a maxed button
    // pressable again whenever the balance covers the price.
    if (capped) {
        SetInteractable(false);
        PlayState(ANIM_UPGRADEBUTTON_MAXED);
        return;
    }
    if (m_costType == CostType::MONEY) PlayAffordState();
}

// Uses the registry unchecked: its caller UpdateUI has already returned if there is none.
void UpgradeButton::EnableUpgradeHint(bool enable) {
    UpgradeManager* upgrades = UpgradeManager::Instance();
    // The registry learns this button's state first, because AreAllHintsActive is asked below to
    // decide on the blocker.
    upgrades->SetUpgradeHintActive(m_upgradeType, enable);
    if (Ink::GameObject* arrow = m_FTUEUpgradeArrow.Get()) arrow->SetActive(enable);
    if (Ink::GameObject* blocker = m_uiBlocker.Get(); blocker && upgrades->GetForceUpdateOnHint(m_upgradeType))
        blocker->SetActive(upgrades->AreAllHintsActive());
}

void UpgradeButton::OnPressed() {
    CoinPurchase();
    // The coroutine starts only while the object is active in the hierarchy. It also runs after a
    // refused purchase, and its closing UpdateUI then sets the interactable state afresh.
    if (gameObject()->activeInHierarchy()) StartCoroutine(PressedAfterFrame());
}

Ink::Task UpgradeButton::PressedAfterFrame() {
    // CoinPurchase may just have played the default, disabled or maxed state; waiting a frame lets
    // the pressed state follow it, and UpdateUI brings the right resting state back at the end.
    co_await Ink::NextFrame{};
    PlayState(ANIM_UPGRADEBUTTON_PRESSED, AnimatorHelper::Action::Lambda([this] { UpdateUI(); }, this));
}

void UpgradeButton::CoinPurchase() {
    UpgradeManager* upgrades = UpgradeManager::Instance();
    BaseBank* bank = BaseBank::Instance();
    // Purchase stands last so that no coins are taken when the registry is missing or the cap is
    // reached. It charges the price of the last UpdateUI; the offer name for a type "speed" would
    // be "upgrade_speed".
    if (!upgrades || !bank || IsAtLevelCap() || !bank->Purchase(m_upgradeCost, OFFER_PREFIX + m_upgradeType)) {
        SetInteractable(false);
        return;
    }
    if (const TamAudio::AudioSoundList* list = TamCore::Canopy::Audio().AudioSoundList())
        if (list->UpgradeButton.HasClip())
            Tamsel::PlayOneShotSFX(&list->UpgradeButton, 1.f, TamCore::CanopyAudio::CHANNEL_SFX, 1.f);
    // Both this count and the purchased flag are stored before UpdateUI below, whose hint decision
    // reads them.
    Tamsel::SetInt(AFFORD_KEY, 0, m_upgradeType);
    SpawnPressEffect();
    upgrades->Upgrade(m_upgradeType, false);
    Tamsel::SetInt(UNAFFORD_KEY, 0, m_upgradeType);
    if (!Tamsel::GetBool(PURCHASED_KEY, false, m_upgradeType)) Tamsel::SetBool(PURCHASED_KEY, true, m_upgradeType);
    // Must follow Upgrade, so that the price cached for the next press belongs to the new level.
    UpdateUI();
    if (IsAtLevelCap()) {
        SetInteractable(false);
        PlayState(ANIM_UPGRADEBUTTON_MAXED);
    } else {
        PlayAffordState();
    }
}

void UpgradeButton::SpawnPressEffect() {
    const Ink::Prefab* effect = m_onPressVFX.Get();
    if (!effect) return;
    if (Ink::GameObject* copy = Ink::Instantiate(effect, transform())) {
        copy->SetActive(true);
        // The copy is handed over for destruction with a delay of one second, so repeated presses
        // do not pile up effects.
        Ink::Destroy(copy, VFX_PRESS_SPAWN_TIME);
    }
}

void UpgradeButton::SetWaveAnimParams(int index, float waveButtonDelay, float waveDelay) {
    m_index = index;
    // Ends an earlier shake loop first, so that a second call replaces the wave instead of adding
    // another loop. m_index is set before the start because the coroutine computes its offset from
    // it.
    StopCoroutine(m_shake);
    m_shake = StartCoroutine(ShakeAnimation(waveButtonDelay, waveDelay));
}

Ink::Task UpgradeButton::ShakeAnimation(float waveButtonDelay, float waveDelay) {
    // A wait always lasts a frame or more; the first of the wave has none.
    if (const float offset = waveButtonDelay * static_cast<float>(m_index); offset > 0.f) co_await Ink::WaitForSeconds{offset};
    for (;;) {
        // The wait opens the loop, so even the first button does not shake at once. Index 2 with
        // delays of 0.3 and 2.5 seconds first checks after about 3.1 seconds.
        co_await Ink::WaitForSeconds{waveDelay};
        BaseBank* bank = BaseBank::Instance();
        // A maxed button keeps its maxed look.
        if (bank && bank->CanAfford(m_upgradeCost) && !IsAtLevelCap())
            PlayState(ANIM_UPGRADEBUTTON_SHAKE,
                      AnimatorHelper::Action::Lambda([this] { PlayState(ANIM_UPGRADEBUTTON_DEFAULT); }, this));
    }
}

}  // namespace TamGameplay
