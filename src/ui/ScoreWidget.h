#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "flow/BaseBehaviour.h"

namespace TamGameplay {

/// The score panel of a screen: score, best and session best from the score manager. On the
/// game-over screen it also lights the new-record tags, plays the record sound and closes the run
/// (UpdateScores); shown again with nothing scored since, it shows the run it closed.
class ScoreWidget : public TamCore::BaseBehaviour {
public:
    // The numbers are repeated in the name registration in the source file; change both together.
    enum class TYPE : int32_t { START = 0, GAME = 1, GAMEOVER = 2 };

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_where", &ScoreWidget::m_where)
            .Field("m_score", &ScoreWidget::m_score)
            .Field("m_bestScore", &ScoreWidget::m_bestScore)
            .Field("m_sessionBestScore", &ScoreWidget::m_sessionBestScore)
            .Field("m_suffix", &ScoreWidget::m_suffix)
            .Field("m_bestTag", &ScoreWidget::m_bestTag)
            .Field("m_dailyBestTag", &ScoreWidget::m_dailyBestTag)
            .Field("m_toDisableOnBest", &ScoreWidget::m_toDisableOnBest)
            .Field("m_toDisableOnSessionBest", &ScoreWidget::m_toDisableOnSessionBest)
            .Field("m_useUpdatedRecords", &ScoreWidget::m_useUpdatedRecords);
    }

    TYPE m_where = TYPE::START;
    Ink::Ref<Ink::Text> m_score;
    Ink::Ref<Ink::Text> m_bestScore;
    Ink::Ref<Ink::Text> m_sessionBestScore;
    // Appended to every number the panel writes.
    std::string m_suffix;
    Ink::Ref<Ink::GameObject> m_bestTag;
    Ink::Ref<Ink::GameObject> m_dailyBestTag;
    // On GAMEOVER these are active when the score is at or below the best, and inactive above it.
    std::vector<Ink::Ref<Ink::GameObject>> m_toDisableOnBest;
    // The same test, against the session best.
    std::vector<Ink::Ref<Ink::GameObject>> m_toDisableOnSessionBest;
    bool m_useUpdatedRecords = false;

private:
    void Initialise();
    void InitialiseGameOver();
    void ShowGameOver() const;
    void OnScoreChanged(int32_t score);
    void OnPlacementChanged();
    void Write(const Ink::Ref<Ink::Text>& label, int32_t value) const;

    /// The closed run's score and bests as read before it was closed, and the bests it left.
    struct ClosedRun {
        int32_t score = 0, best = 0, sessionBest = 0;
        int32_t bestAfter = 0, sessionBestAfter = 0;
    };
    ClosedRun m_closedRun;
    bool m_runClosed = false;
    bool m_started = false;
    // Only GAME listens to score changes, so this stays false on the other screens.
    bool m_subscribedScore = false;
    bool m_subscribedPlacement = false;
};

}  // namespace TamGameplay
