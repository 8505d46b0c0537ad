#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "flow/BaseBehaviour.h"
#include "rewards/CosmeticButton.h"
#include "rewards/ProgressRewardManager.h"

namespace TamGameplay {

/// Drives the shop showcase: opens the customisation screen over the customisable object, adds
/// coins, opens the progress-reward and cosmetic-unlock pop-ups, shows the balance and keeps
/// the cosmetic button in step with the looks. Its operations are bound to the demo screen's buttons.
class ShopDemo : public TamCore::BaseBehaviour {
public:
    static constexpr const char* SHOP_SCREEN = "Prefabs/Screens/ObjectCustomisationScreen";

    void Start() override;
    void OnDestroy() override;

    void OpenShop();
    void AddCoins();
    /// Moves the next progress-reward item 50 points on and shows the pop-up; at 100 it offers the item.
    void ShowProgressReward();
    /// Offers the first locked cosmetic in the unlock pop-up.
    void ShowCosmeticUnlock();

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_coinText", &ShopDemo::m_coinText)
            .Field("m_statusText", &ShopDemo::m_statusText)
            .Field("m_cosmeticButton", &ShopDemo::m_cosmeticButton)
            .Field("m_startingCoins", &ShopDemo::m_startingCoins)
            .Field("m_coinsPerPress", &ShopDemo::m_coinsPerPress);
    }

private:
    void ShowBalance(int64_t money);
    void OnInventoryEquipped(const std::string& clientID, const std::string& inventoryID);
    void RefreshCosmetics();
    void OnProgressResult(ProgressRewardManager::Result result);
    void SetStatus(const std::string& text);

    Ink::Ref<Ink::Text> m_coinText;
    Ink::Ref<Ink::Text> m_statusText;
    Ink::Ref<CosmeticButton> m_cosmeticButton;
    /// An empty purse is filled to this on start, so a fresh data folder has coins to spend.
    int64_t m_startingCoins = 1000;
    int64_t m_coinsPerPress = 500;
    bool m_subscribed = false;
};

}  // namespace TamGameplay
