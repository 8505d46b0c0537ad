/*
 * Turns fight results into progress through a chain of tournaments, whose rounds and settings are
 * stored through Tamsel. ReportFight passes each result to the base class and, once a final is
 * won, starts the next tournament before returning.
 */
#include "showcase/DemoTournamentManager.h"

#include <algorithm>

namespace TamGameplay {

void DemoTournamentManager::EnsureTournament() {
    if (!HasActiveTournament()) NewTournament();
}

void DemoTournamentManager::NewTournament() {
    Tamsel::SetInt(CURRENT_TOURNAMENT_FINAL_ROUND, std::max(1, m_roundsPerTournament));
    Tamsel::SetInt(CURRENT_TOURNAMENT_CURRENT_ROUND, 1);
    Tamsel::SetInt(CURRENT_TOURNAMENT_ELIMINATION_AMOUNT, std::max(0, m_eliminationPerRound));
    SetupCompetitors(m_fieldSize);
    PopulateNewTournamentData(true);
}

DemoTournamentManager::Outcome DemoTournamentManager::ReportFight(bool playerLost) {
    if (playerLost) {
        CheckTournamentComplete(true, true, false);
        return Outcome::ROUND_LOST;
    }
    if (CheckTournamentComplete(false, true, false)) {
        NewTournament();
        return Outcome::TOURNAMENT_WON;
    }
    // The weakest of the field (the last drawn) drop out after each won round.
    std::vector<TournamentCompetitorBase> field = GetCompetitorData();
    // With 7 opponents and 2 eliminated per win, 5 remain after round one and 3 after round two.
    // The empty check ends the loop early for a small field.
    for (int i = 0; i < GetEliminationAmount() && !field.empty(); ++i) {
        RemoveCompetitor(field.back());
        field.pop_back();
    }
    Tamsel::Save();
    return Outcome::ROUND_WON;
}

}  // namespace TamGameplay

using TamGameplay::DemoTournamentManager;
INK_REGISTER_TYPE_AS(DemoTournamentManager, "DemoTournamentManager");
