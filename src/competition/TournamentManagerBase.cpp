/*
 * Tournament progress lives in the key-value store, so the getters read it afresh on every call.
 * SetupCompetitors writes a field of opponents, and CheckTournamentComplete turns a round's
 * outcome into a new field, the next round or the next tournament. Badge lookups map the stored
 * tournament numbers onto m_tournamentBadges, while the static scene calls pass the results area
 * to SceneHandler.
 */
#include "competition/TournamentManagerBase.h"

#include "competition/RandomAINameManager.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "levels/SceneHandler.h"

#include <limits>

namespace TamGameplay {

void TournamentManagerBase::Awake() {
    s_instance = Ink::Ref<TournamentManagerBase>(this);
    Ink::DontDestroyOnLoad(transform()->root()->gameObject());
}

void TournamentManagerBase::SetupCompetitors(int competitorCount) {
    std::vector<TournamentCompetitorBase> competitors;
    for (int i = 0; i < competitorCount; ++i) {
        // Names come from a shared cursor that wraps, so a field larger than the name list repeats
        // names.
        std::string name = RandomAINameManager::GetRandomName();
        competitors.emplace_back(std::move(name), GetRandomTournamentBadgeID());
    }
    Tamsel::SetList(CURRENT_TOURNAMENT_COMPETITORS, competitors);
}

int32_t TournamentManagerBase::GetRandomTournamentBadgeID() const {
    float r = Ink::Random::Value();
    // The draw is made even without badges, so the random sequence advances equally either way. At
    // 0.5, a draw of 0.3 gives no badge and 0.7 picks one.
    if (r < m_competitorBadgePercentage || m_tournamentBadges.empty()) return -1;
    return Ink::Random::Range(0, static_cast<int>(m_tournamentBadges.size()));
}

bool TournamentManagerBase::CheckTournamentComplete(bool playerFailed, bool saveData, bool generateNewTournament) {
    if (playerFailed) {
        // The old field's size is read before the new one overwrites it. Round and tournament
        // index stay as they were.
        SetupCompetitors(static_cast<int>(GetCompetitorData().size()));
        return false;
    }
    int32_t index = GetCurrentTournamentIndex();
    bool completed = false;
    if (IsFinalRound()) {
        // The record only rises: winning tournament 2 with a record of 1 stores 2, while winning
        // tournament 0 leaves it at 1.
        if (GetHighestBeatenTournamentIndex() < index) Tamsel::SetInt(HIGHEST_BEATEN_TOURNAMENT_INDEX, index);
        // A stored index at the top of the range stays there: the next number does not exist.
        Tamsel::SetInt(CURRENT_TOURNAMENT_INDEX, index < std::numeric_limits<int32_t>::max() ? index + 1 : index);
        if (generateNewTournament) PopulateNewTournamentData(false);
        completed = true;
    } else {
        // With a final round of 3, wins move 1 to 2 to 3, and the win at 3 takes the branch above.
        // The limit check avoids signed overflow.
        const int32_t round = GetCurrentRound();
        Tamsel::SetInt(CURRENT_TOURNAMENT_CURRENT_ROUND, round < std::numeric_limits<int32_t>::max() ? round + 1 : round);
    }
    if (saveData) Tamsel::Save();
    return completed;
}

void TournamentManagerBase::PopulateNewTournamentData(bool forceOverwrite) {
    if (IsActive() && (IsFinalRound() || forceOverwrite)) Tamsel::Save();
}

bool TournamentManagerBase::HasActiveTournament() const { return GetCompetitorData().size() > 1; }

int32_t TournamentManagerBase::GetCurrentTournamentIndex() const { return Tamsel::GetInt(CURRENT_TOURNAMENT_INDEX, 0); }
int32_t TournamentManagerBase::GetHighestBeatenTournamentIndex() const {
    return Tamsel::GetInt(HIGHEST_BEATEN_TOURNAMENT_INDEX, -1);
}
int32_t TournamentManagerBase::GetEliminationAmount() const {
    return Tamsel::GetInt(CURRENT_TOURNAMENT_ELIMINATION_AMOUNT, 0);
}
// Round and final round both default to 1, so a store holding neither counts as being on the final
// round.
int32_t TournamentManagerBase::GetCurrentRound() const { return Tamsel::GetInt(CURRENT_TOURNAMENT_CURRENT_ROUND, 1); }
int32_t TournamentManagerBase::GetFinalRound() const { return Tamsel::GetInt(CURRENT_TOURNAMENT_FINAL_ROUND, 1); }

std::string TournamentManagerBase::GetTournamentBadgeSprite(int index) const {
    if (index < 0 || m_tournamentBadges.empty()) return {};
    // With 3 badges, index 4 gives badge 1. Negative indices are refused earlier because the cast
    // would make them huge.
    return m_tournamentBadges[static_cast<size_t>(index) % m_tournamentBadges.size()];
}

std::string TournamentManagerBase::GetCurrentTournamentSprite() const {
    return GetTournamentBadgeSprite(GetCurrentTournamentIndex());
}

std::string TournamentManagerBase::GetPlayersCurrentBadge() const {
    return GetTournamentBadgeSprite(GetHighestBeatenTournamentIndex());
}

// When the manager, its scene or the SceneHandler is absent, this returns without running the
// callback.
void TournamentManagerBase::LoadTournamentArea(Action callback) {
    TournamentManagerBase* instance = Instance();
    if (!instance || !instance->m_resultsAreaScene.Exists()) {
        Ink::Log::Error("TournamentManagerBase.LoadTournamentArea: no manager with a results-area scene; set m_resultsAreaScene");
        return;
    }
    SceneHandler* handler = SceneHandler::Instance();
    if (!handler) return;
    handler->LoadScenario(TOURNAMENT_AREA_KEY, instance->m_resultsAreaScene.GetName(), callback, false, false);
}

void TournamentManagerBase::UnloadTournamentArea(Action callback) {
    if (SceneHandler* handler = SceneHandler::Instance()) handler->UnloadScenario(TOURNAMENT_AREA_KEY, callback);
}

}  // namespace TamGameplay
