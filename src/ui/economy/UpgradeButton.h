#pragma once
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/BaseBehaviour.h"
#include "ui/AnimatorHelper.h"

namespace TamGameplay {

/// One upgrade of the registry on a button: name, cost, value and level; buys the next level with
/// coins, follows every balance change, shows the hint arrow when an affordable upgrade deserves
/// attention and shakes in a wave while affordable. The upgrade must be registered before the
/// button's first frame.
class UpgradeButton : public TamCore::BaseBehaviour {
public:
    enum class CostType : int32_t { MONEY = 0 };

    static constexpr const char* ANIM_UPGRADEBUTTON_DEFAULT = "UpgradeButton-Default";
    static constexpr const char* ANIM_UPGRADEBUTTON_RV = "UpgradeButton-RV";
    static constexpr const char* ANIM_UPGRADEBUTTON_DISABLED = "UpgradeButton-Disabled";
    static constexpr const char* ANIM_UPGRADEBUTTON_MAXED = "UpgradeButton-Maxed";
    static constexpr const char* ANIM_UPGRADEBUTTON_SHAKE = "UpgradeButton-Shake";
    static constexpr const char* ANIM_UPGRADEBUTTON_PRESSED = "UpgradeButton-Pressed";
    static constexpr float VFX_PRESS_SPAWN_TIME = 1.f;
    static constexpr const char* OFFER_PREFIX = "upgrade_";
    static constexpr const char* AFFORD_KEY = "upgrade_afford_cost";
    static constexpr const char* PURCHASED_KEY = "upgrade_purchased";
    static constexpr const char* UNAFFORD_KEY = "upgrade_unafford_cost";

    /// Bound to the button: buys the next level, then plays "UpgradeButton-Pressed" a frame later.
    void OnPressed();
    /// Takes place index of the shake wave and starts shaking (scaled seconds).
    void SetWaveAnimParams(int index, float waveButtonDelay, float waveDelay);
    /// Refreshes texts, hint, interactability and the state animation from the registry and bank.
    void UpdateUI();
    int64_t UpgradeCost() const { return m_upgradeCost; }
    /// Whether this purchase earns a free video upgrade: a roll of 0..99 on the shared random
    /// generator below the upgrade's freeUpgradeAfterUpgradingChance. No screen offers it yet.
    bool RandomVideoRewardChance() const;
    int Index() const { return m_index; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_levelFormat", &UpgradeButton::m_levelFormat)
            .Field("m_costText", &UpgradeButton::m_costText)
            .Field("m_nameText", &UpgradeButton::m_nameText)
            .Field("m_levelText", &UpgradeButton::m_levelText)
            .Field("m_valueText", &UpgradeButton::m_valueText)
            .Field("m_upgradeType", &UpgradeButton::m_upgradeType)
            .Field("m_FTUEUpgradeArrow", &UpgradeButton::m_FTUEUpgradeArrow)
            .Field("m_uiBlocker", &UpgradeButton::m_uiBlocker)
            .Field("m_onPressVFX", &UpgradeButton::m_onPressVFX)
            .Field("m_costType", &UpgradeButton::m_costType);
    }

    std::string m_levelFormat = "Level {0}";
    Ink::Ref<Ink::Text> m_costText;
    Ink::Ref<Ink::Text> m_nameText;
    Ink::Ref<Ink::Text> m_levelText;
    Ink::Ref<Ink::Text> m_valueText;
    std::string m_upgradeType;
    Ink::Ref<Ink::GameObject> m_FTUEUpgradeArrow;
    Ink::Ref<Ink::GameObject> m_uiBlocker;
    Ink::PrefabRef m_onPressVFX;
    CostType m_costType = CostType::MONEY;

private:
    void OnMoneyChanged(int64_t) { UpdateUI(); }
    void OnGameStarted() { UpdateUI(); }
    void CoinPurchase();
    void EnableUpgradeHint(bool enable);
    void PlayState(const char* state, const AnimatorHelper::Action& finished = {});
    void PlayAffordState();
    void SetInteractable(bool interactable);
    void SetOrder();
    bool IsAtLevelCap() const;
    bool CanAffordCost() const;
    void SpawnPressEffect();
    Ink::Task PressedAfterFrame();
    Ink::Task ShakeAnimation(float waveButtonDelay, float waveDelay);

    int64_t m_upgradeCost = 0;
    Ink::Ref<AnimatorHelper> m_animatorHelper;
    Ink::Ref<Ink::Button> m_button;
    bool m_started = false;
    bool m_subscribed = false;
    int m_index = 0;
    Ink::TaskHandle m_shake;
};

}  // namespace TamGameplay
