/*
 * Tracks the current level and stage in memory and writes each change through to the save store.
 * Completing a stage goes through the two override methods, so memory and store move together,
 * while the start, fail and complete reports share one sender that does nothing without analytics.
 */
#include "services/ProgressManager.h"

#include "services/SaveDataManager.h"
#include "services/StudioBuckets.h"

#include <cstdint>

namespace TamCore {
namespace {
// Adds as unsigned because signed overflow is undefined; the largest int wraps to the smallest.
int PlusOne(int v) { return static_cast<int>(static_cast<uint32_t>(v) + 1u); }
}  // namespace

using SaveData::StudioBuckets;

ProgressManager::ProgressManager(SaveData::SaveDataManager& store, IProgressAnalytics* analytics)
    : m_store(store), m_analytics(analytics) {
    m_currentLevel = m_store.GetInt(StudioBuckets::PROGRESS_LEVEL_KEY, 0);
    m_currentStage = m_store.GetInt(StudioBuckets::PROGRESS_STAGE_KEY, 0);
}

void ProgressManager::OverrideLevel(int level) {
    m_currentLevel = level;
    m_store.SetInt(StudioBuckets::PROGRESS_LEVEL_KEY, level);
}

void ProgressManager::OverrideStage(int stage) {
    m_currentStage = stage;
    m_store.SetInt(StudioBuckets::PROGRESS_STAGE_KEY, stage);
}

bool ProgressManager::CompleteStage(int levelSize, int /*score*/, int stageNumber) {
    // Both values are taken before the stage advances, so the event names the stage just played.
    const int reportedStage = stageNumber >= 0 ? stageNumber : m_currentStage;
    const int reportedLevel = m_currentLevel;
    OverrideStage(PlusOne(m_currentStage));
    bool levelCompleted = false;
    // With levelSize 3 and stage 2, the stage becomes 3, then 0, and the level rises by one. A
    // levelSize below 1 advances the stage without ever finishing the level.
    if (levelSize >= 1 && m_currentStage >= levelSize) {
        OverrideStage(0);
        OverrideLevel(PlusOne(m_currentLevel));
        // The handler already sees the new level and stage 0, and runs before the COMPLETE event
        // is sent.
        if (m_levelCompleted) m_levelCompleted();
        levelCompleted = true;
    }
    Send(reportedLevel, reportedStage, GameLevelProgressState::COMPLETE);
    return levelCompleted;
}

void ProgressManager::FailStage(int /*score*/, int stageNumber) {
    Send(m_currentLevel, stageNumber >= 0 ? stageNumber : m_currentStage, GameLevelProgressState::FAIL);
}

void ProgressManager::StartStage(int stageNumber) {
    Send(m_currentLevel, stageNumber >= 0 ? stageNumber : m_currentStage, GameLevelProgressState::START);
}

void ProgressManager::Send(int level, int stage, GameLevelProgressState state) {
    if (m_analytics) m_analytics->SendGameLevelProgress(level, stage, state);
}

}  // namespace TamCore
