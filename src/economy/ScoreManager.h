#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Callback.h"
#include "flow/GameplayEvents.h"
#include "flow/MonoSingleton.h"

namespace TamGameplay {

/// The score of the current run for a named placement (a leaderboard slot such as a mode), the
/// placement's best score and its best in this run of the app. Best scores persist per placement
/// in the local settings store under "bestScore" + placement and reach the device with the
/// store's next save; session bests last for the app run.
class ScoreManager : public TamCore::Utils::MonoSingleton<ScoreManager> {
public:
    using IntDelegate = Ink::Callback<void(int32_t)>;
    using BasicDelegate = Ink::Callback<void()>;

    static constexpr const char* DEFAULT = "Detaulf";
    static constexpr const char* BEST_SCORE = "bestScore";

    /// The run score changed: the new score.
    static inline EventList<void(int32_t), ScoreManager> ScoreChanged;
    static inline EventList<void(), ScoreManager> PlacementChanged;

    /// Run score, the placement's best, its best in this app run, and the placement.
    int32_t Score() const { return m_score; }
    int32_t BestScore() const { return m_bestScore; }
    int32_t BestSessionScore() const { return m_bestSessionScore; }
    const std::string& ScorePlacement() const { return m_scorePlacement; }

    /// Switches to another placement: score 0, its bests loaded; raises PlacementChanged. The same placement does nothing.
    void ChangePlacement(const std::string& newPlacement);
    /// Adds to the score (pinned to the int32 range) and raises ScoreChanged.
    void AddScore(int32_t addScore);
    /// Sets the score and raises ScoreChanged when it differs.
    void SetScore(int32_t newScore);
    /// End of a run: a better score becomes the persisted best and the session best; the score returns to 0 silently.
    void UpdateScores();
    /// The best of placement; empty or the current placement gives BestScore(). 0 when none was stored.
    int32_t GetBestScore(const std::string& placement = {}) const;

    /// Raise the matching event when anybody listens.
    static void SendScoreChangedEvent(int32_t newValue);
    static void SendPlacementChangedChangedEvent();

protected:
    void Init() override;

private:
    void InitialisePlacement();
    static std::string BestScoreKey(const std::string& placement);

    int32_t m_score = 0;
    int32_t m_bestScore = 0;
    int32_t m_bestSessionScore = 0;
    std::string m_scorePlacement = DEFAULT;
    std::map<std::string, int32_t> m_sessionScoreSave;
};

}  // namespace TamGameplay
