/*
 * Turns a fight's outcome into coins, score and experience: the inputs are floored at zero, then
 * the win or loss rates from the asset's fields are applied.
 */
#include "economy/CampaignRewards.h"

#include <algorithm>

using TamGameplay::CampaignRewards;
INK_REGISTER_TYPE_AS(CampaignRewards, "CampaignRewards");

namespace TamGameplay {

FightEarnings CampaignRewards::For(const FightOutcome& outcome) const {
    const int64_t level = std::max(outcome.level, 0);
    const int32_t crew = std::max(outcome.crewStanding, 0);
    const int32_t felled = std::max(outcome.enemiesFelled, 0);
    FightEarnings pay;
    if (outcome.won) {
        pay.coins = m_winCoins + m_winCoinsPerLevel * level + m_coinsPerCrewStanding * crew;
        float fast = 0.f;
        // Winning in 30 s against a limit of 60 gives 0.5, half the bonus; a slower win goes
        // negative and is cut to 0 below. A limit of 0 means no bonus and no division by zero.
        if (m_fastWinSeconds > 0.f) fast = 1.f - std::max(outcome.seconds, 0.f) / m_fastWinSeconds;
        pay.score = felled * m_scorePerEnemyFelled + crew * m_scorePerCrewStanding +
                    static_cast<int32_t>(static_cast<float>(m_fastWinBonus) * std::max(fast, 0.f));
        pay.xp = m_winXp + felled * m_xpPerEnemyFelled;
    } else {
        // A lost side has no crew standing: only what it felled counts.
        pay.coins = m_lossCoins + m_lossCoinsPerLevel * level;
        pay.score = felled * m_scorePerEnemyFelled;
        pay.xp = m_lossXp + felled * m_xpPerEnemyFelled;
    }
    // Negative table values could still pull a total below zero.
    pay.coins = std::max<int64_t>(pay.coins, 0);
    pay.score = std::max(pay.score, 0);
    pay.xp = std::max(pay.xp, 0);
    return pay;
}

}  // namespace TamGameplay
