/*
 * Tracks one run's score for the current placement against two bests, one persisted and one held
 * in memory. Init and ChangePlacement both load through InitialisePlacement; AddScore and SetScore
 * move the run score, and UpdateScores closes the run.
 */
#include "economy/ScoreManager.h"

#include "economy/AmountMath.h"
#include "engine/prefs/PlayerPrefs.h"

namespace TamGameplay {

std::string ScoreManager::BestScoreKey(const std::string& placement) { return BEST_SCORE + placement; }

void ScoreManager::Init() { InitialisePlacement(); }

void ScoreManager::InitialisePlacement() {
    m_score = 0;
    auto session = m_sessionScoreSave.find(m_scorePlacement);
    m_bestSessionScore = session == m_sessionScoreSave.end() ? 0 : session->second;
    m_bestScore = Ink::PlayerPrefs::GetInt(BestScoreKey(m_scorePlacement), 0);
}

void ScoreManager::ChangePlacement(const std::string& newPlacement) {
    if (newPlacement == m_scorePlacement) return;
    // The name changes before the load, which builds its keys from it; the event follows, so
    // listeners read the new placement's bests.
    m_scorePlacement = newPlacement;
    InitialisePlacement();
    SendPlacementChangedChangedEvent();
}

void ScoreManager::AddScore(int32_t addScore) {
    m_score = AmountMath::Add32(m_score, addScore);
    SendScoreChangedEvent(m_score);
}

void ScoreManager::SetScore(int32_t newScore) {
    if (newScore == m_score) return;
    m_score = newScore;
    SendScoreChangedEvent(m_score);
}

// The two bests are compared separately: with a stored best of 100 and a session best of 0, a run
// of 60 keeps 100 and sets the session best to 60.
void ScoreManager::UpdateScores() {
    if (m_score > m_bestScore) {
        m_bestScore = m_score;
        Ink::PlayerPrefs::SetInt(BestScoreKey(m_scorePlacement), m_bestScore);
    }
    if (m_score > m_bestSessionScore) {
        m_bestSessionScore = m_score;
        m_sessionScoreSave[m_scorePlacement] = m_bestSessionScore;
    }
    m_score = 0;
}

int32_t ScoreManager::GetBestScore(const std::string& placement) const {
    if (placement.empty() || placement == m_scorePlacement) return m_bestScore;
    return Ink::PlayerPrefs::GetInt(BestScoreKey(placement), 0);
}

void ScoreManager::SendScoreChangedEvent(int32_t newValue) {
    if (ScoreChanged.Count() > 0) ScoreChanged.Raise(newValue);
}

void ScoreManager::SendPlacementChangedChangedEvent() {
    if (PlacementChanged.Count() > 0) PlacementChanged.Raise();
}

}  // namespace TamGameplay

using TamGameplay::ScoreManager;
INK_REGISTER_TYPE_AS(ScoreManager, "ScoreManager");
