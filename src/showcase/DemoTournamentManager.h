#pragma once
#include <cstdint>

#include "competition/TournamentManagerBase.h"

namespace TamGameplay {

/// The showcase's tournaments: m_roundsPerTournament rounds against m_fieldSize opponents; each
/// won round knocks out m_eliminationPerRound of them, a won final starts the next tournament.
class DemoTournamentManager : public TournamentManagerBase {
public:
    int32_t m_fieldSize = 7;
    int32_t m_roundsPerTournament = 3;
    int32_t m_eliminationPerRound = 2;

    template <class B>
    static void Reflect(B& b) {
        TournamentManagerBase::Reflect(b);
        b.Field("m_fieldSize", &DemoTournamentManager::m_fieldSize)
            .Field("m_roundsPerTournament", &DemoTournamentManager::m_roundsPerTournament)
            .Field("m_eliminationPerRound", &DemoTournamentManager::m_eliminationPerRound);
    }

    /// Plays out one fight's result; returns what happened, for the panel.
    enum class Outcome { ROUND_LOST, ROUND_WON, TOURNAMENT_WON };
    Outcome ReportFight(bool playerLost);

    /// Starts a tournament when none is stored (call once the tournament bucket is registered).
    void EnsureTournament();

private:
    void NewTournament();
};

}  // namespace TamGameplay
