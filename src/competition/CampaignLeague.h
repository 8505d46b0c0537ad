#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "competition/RankedPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "flow/MonoSingleton.h"

namespace TamGameplay {

/// The campaign's league: the player against computer-named opponents from the name pool (every
/// script of it represented), ranked by points. The player's points are the total score of every
/// campaign fight; an opponent's are its own base plus its own gain per stage the player has won,
/// always less than a win scores, so the player climbs by winning. The names come from a seed
/// drawn once and kept with the totals in the local settings store, so the same league returns
/// after a restart. The entries are made at start under an inactive holder and join the ranking
/// on first use: their names collate through ICU, which a run that never shows the league should
/// not load, and the scene's object count stays the same from start to end.
class CampaignLeague : public TamCore::Utils::MonoSingleton<CampaignLeague> {
public:
    static constexpr const char* POINTS_KEY = "campaign_league_points";
    static constexpr const char* WINS_KEY = "campaign_league_wins";
    static constexpr const char* SEED_KEY = "campaign_league_seed";

    int32_t m_opponentCount = 9;
    std::string m_playerName = "You";
    /// Opponent k starts at about (k + 1) × m_baseStep points.
    int32_t m_baseStep = 450;
    /// Each opponent gains between these per stage the player wins.
    int32_t m_minGain = 60;
    int32_t m_maxGain = 260;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_opponentCount", &CampaignLeague::m_opponentCount)
            .Field("m_playerName", &CampaignLeague::m_playerName)
            .Field("m_baseStep", &CampaignLeague::m_baseStep)
            .Field("m_minGain", &CampaignLeague::m_minGain)
            .Field("m_maxGain", &CampaignLeague::m_maxGain);
    }

    /// A campaign fight ended with this score; a won one also moves the opponents on.
    void RecordFight(int32_t score, bool won);
    /// Makes the entries if they are not there yet and brings them up to date, sorted.
    void EnsureBuilt();
    int64_t PlayerPoints() const { return m_points; }
    int32_t Wins() const { return m_wins; }
    /// 0-based rank of the player after the last sort.
    int PlayerPosition();
    const std::vector<std::string>& OpponentNames() {
        EnsureBuilt();
        return m_names;
    }

protected:
    void Init() override;

private:
    struct Opponent {
        int32_t base = 0;
        int32_t gain = 0;
    };
    void Build();
    void Apply();

    int64_t m_points = 0;
    int32_t m_wins = 0;
    std::vector<Opponent> m_opponents;
    std::vector<std::string> m_names;
    std::vector<Ink::Ref<RankedPlayer>> m_entries;
    Ink::Ref<RankedPlayer> m_player;
    Ink::Ref<Ink::GameObject> m_holder;
    bool m_built = false;
};

}  // namespace TamGameplay
