#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/BaseBehaviour.h"

namespace TamGameplay {

class CoinWidget;
class ExperienceWidget;

/// The pay of the fight just ended, on its result screen: the earned coins count up beside the
/// coin counter, which counts from the old balance to the new one; the experience bar rises from
/// where it stood, with the level-up tag when a level was reached.
class FightResultPanel : public TamCore::BaseBehaviour {
public:
    Ink::Ref<CoinWidget> m_coins;
    Ink::Ref<Ink::Text> m_coinsEarned;
    Ink::Ref<Ink::Text> m_xpEarned;
    Ink::Ref<ExperienceWidget> m_xpBar;
    Ink::Ref<Ink::GameObject> m_levelUpTag;
    /// The progress reward's row (hidden when the fight moved none), its bar and its percent.
    Ink::Ref<Ink::GameObject> m_rewardRow;
    Ink::Ref<Ink::Image> m_rewardBar;
    Ink::Ref<Ink::Text> m_rewardText;
    std::string m_rewardFormat = "FREE ITEM {0}%";
    std::string m_coinsFormat = "+{0}";
    std::string m_xpFormat = "+{0} XP";
    /// Game seconds before the count starts, and for the earned amount to count up.
    float m_delay = 0.3f;
    float m_countSeconds = 0.8f;

    void Start() override;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_coins", &FightResultPanel::m_coins)
            .Field("m_coinsEarned", &FightResultPanel::m_coinsEarned)
            .Field("m_xpEarned", &FightResultPanel::m_xpEarned)
            .Field("m_xpBar", &FightResultPanel::m_xpBar)
            .Field("m_levelUpTag", &FightResultPanel::m_levelUpTag)
            .Field("m_rewardRow", &FightResultPanel::m_rewardRow)
            .Field("m_rewardBar", &FightResultPanel::m_rewardBar)
            .Field("m_rewardText", &FightResultPanel::m_rewardText)
            .Field("m_rewardFormat", &FightResultPanel::m_rewardFormat)
            .Field("m_coinsFormat", &FightResultPanel::m_coinsFormat)
            .Field("m_xpFormat", &FightResultPanel::m_xpFormat)
            .Field("m_delay", &FightResultPanel::m_delay)
            .Field("m_countSeconds", &FightResultPanel::m_countSeconds);
    }

private:
    Ink::Task Count();
    void WriteEarned(int64_t coins, int64_t xp);
    void WriteReward(float percent);
    /// At 100 %: the progress reward's pop-up offers the item.
    void OfferReward(const std::string& clientID);
};

}  // namespace TamGameplay
