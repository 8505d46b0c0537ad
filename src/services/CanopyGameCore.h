#pragma once
#include "engine/core/Callback.h"
#include "services/ProgressManager.h"

namespace TamCore {

class CanopyAnalytics;

/// Canopy.GameCore: the level progress store (level and stage, 0-based) and its analytics.
/// Main thread only.
class CanopyGameCore : private IProgressAnalytics {
public:
    /// Reads the progress from store at once; both must outlive this object.
    CanopyGameCore(SaveData::SaveDataManager& store, CanopyAnalytics& analytics);

    int GetCurrentLevel() const { return m_progress.GetCurrentLevel(); }
    int GetCurrentStage() const { return m_progress.GetCurrentStage(); }
    /// Reports the stage (stageNumber when >= 0, else the current one) as started.
    void StartStage(int stageNumber = -1) { m_progress.StartStage(stageNumber); }
    /// Advances the stage; at levelSize (>= 1) moves to stage 0 of the next level, raises
    /// LevelCompleted and returns true. Reports COMPLETE for the stage played.
    bool CompleteStage(int levelSize = 1, int score = -1, int stageNumber = -1) {
        return m_progress.CompleteStage(levelSize, score, stageNumber);
    }
    /// Reports FAIL; progress does not change.
    void FailStage(int score = -1, int stageNumber = -1) { m_progress.FailStage(score, stageNumber); }
    void OverrideLevel(int level) { m_progress.OverrideLevel(level); }
    void OverrideStage(int stage) { m_progress.OverrideStage(stage); }
    /// Raised when CompleteStage finishes a level.
    Ink::CallbackList<void()>& LevelCompleted() { return m_levelCompleted; }
    ProgressManager& Progress() { return m_progress; }

private:
    void SendGameLevelProgress(int level, int stage, GameLevelProgressState state) override;

    CanopyAnalytics& m_analytics;
    ProgressManager m_progress;
    Ink::CallbackList<void()> m_levelCompleted;
};

}  // namespace TamCore
