#pragma once
#include <cstdint>

#include "engine/resources/Resources.h"

namespace TamGameplay {

/// What one fight was: read off the battle when it ends.
struct FightOutcome {
    bool won = false;
    /// 0-based level of the stage fought.
    int32_t level = 0;
    int32_t crewStanding = 0;
    int32_t enemiesFelled = 0;
    /// From DRIVE to the end of the fight.
    float seconds = 0.f;
};

/// What a fight pays.
struct FightEarnings {
    int64_t coins = 0;
    int32_t score = 0;
    int32_t xp = 0;
};

/// The campaign's pay table ("Configs/Economy/CampaignRewards"): coins, score and experience of a
/// fight from its outcome. A win pays a base that rises with the level plus a bonus per crew member
/// still standing; a loss pays a smaller consolation. The score counts enemies felled and crew
/// standing, and a won fight adds a bonus that shrinks to nothing at m_fastWinSeconds.
class CampaignRewards : public Ink::Asset {
public:
    int64_t m_winCoins = 50;
    int64_t m_winCoinsPerLevel = 25;
    int64_t m_coinsPerCrewStanding = 10;
    int64_t m_lossCoins = 10;
    int64_t m_lossCoinsPerLevel = 5;

    int32_t m_scorePerEnemyFelled = 100;
    int32_t m_scorePerCrewStanding = 50;
    int32_t m_fastWinBonus = 300;
    float m_fastWinSeconds = 60.f;

    int32_t m_winXp = 40;
    int32_t m_lossXp = 10;
    int32_t m_xpPerEnemyFelled = 5;

    /// Percent a won stage moves the progress reward towards its free item.
    float m_rewardProgressPerWin = 34.f;

    /// Negative counts and times (a tally gone wrong) pay as zero.
    FightEarnings For(const FightOutcome& outcome) const;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_winCoins", &CampaignRewards::m_winCoins)
            .Field("m_winCoinsPerLevel", &CampaignRewards::m_winCoinsPerLevel)
            .Field("m_coinsPerCrewStanding", &CampaignRewards::m_coinsPerCrewStanding)
            .Field("m_lossCoins", &CampaignRewards::m_lossCoins)
            .Field("m_lossCoinsPerLevel", &CampaignRewards::m_lossCoinsPerLevel)
            .Field("m_scorePerEnemyFelled", &CampaignRewards::m_scorePerEnemyFelled)
            .Field("m_scorePerCrewStanding", &CampaignRewards::m_scorePerCrewStanding)
            .Field("m_fastWinBonus", &CampaignRewards::m_fastWinBonus)
            .Field("m_fastWinSeconds", &CampaignRewards::m_fastWinSeconds)
            .Field("m_winXp", &CampaignRewards::m_winXp)
            .Field("m_lossXp", &CampaignRewards::m_lossXp)
            .Field("m_xpPerEnemyFelled", &CampaignRewards::m_xpPerEnemyFelled)
            .Field("m_rewardProgressPerWin", &CampaignRewards::m_rewardProgressPerWin);
    }
};

}  // namespace TamGameplay
