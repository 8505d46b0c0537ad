#pragma once
#include "services/IProgressAnalytics.h"

#include <functional>

namespace TamCore {

namespace SaveData { class SaveDataManager; }

/// The level progress store: current level and stage (0-based), read from the save store once at
/// construction and written on every change. store and analytics must outlive this object;
/// analytics may be null (no events).
class ProgressManager {
public:
    ProgressManager(SaveData::SaveDataManager& store, IProgressAnalytics* analytics);

    int GetCurrentLevel() const { return m_currentLevel; }
    int GetCurrentStage() const { return m_currentStage; }
    /// Sets and stores the level.
    void OverrideLevel(int level);
    /// Sets and stores the stage.
    void OverrideStage(int stage);
    /// Advances the stage by one; at levelSize (when >= 1) moves to stage 0 of the next level, raises
    /// the level-completed handler and returns true. Reports the level and stage played (stageNumber
    /// when >= 0, else the stage before advancing) as COMPLETE. score is not used.
    bool CompleteStage(int levelSize = 1, int score = -1, int stageNumber = -1);
    /// Reports the current level and stage (stageNumber when >= 0) as FAIL; progress is unchanged.
    void FailStage(int score = -1, int stageNumber = -1);
    /// Reports the current level and stage (stageNumber when >= 0) as START.
    void StartStage(int stageNumber = -1);
    /// Called when CompleteStage finishes a level; replaces any previous handler.
    void SetLevelCompletedHandler(std::function<void()> handler) { m_levelCompleted = std::move(handler); }

private:
    void Send(int level, int stage, GameLevelProgressState state);

    SaveData::SaveDataManager& m_store;
    IProgressAnalytics* m_analytics;
    std::function<void()> m_levelCompleted;
    int m_currentLevel = 0;
    int m_currentStage = 0;
};

}  // namespace TamCore
