/*
 * Turns progress reports from ProgressManager into analytics events, and passes a finished level
 * on to the LevelCompleted listeners.
 */
#include "services/CanopyGameCore.h"

#include "services/CanopyAnalytics.h"

namespace TamCore {

CanopyGameCore::CanopyGameCore(SaveData::SaveDataManager& store, CanopyAnalytics& analytics)
    : m_analytics(analytics), m_progress(store, this) {
    m_progress.SetLevelCompletedHandler([this] { m_levelCompleted.Invoke(); });
}

void CanopyGameCore::SendGameLevelProgress(int level, int stage, GameLevelProgressState state) {
    auto event = std::make_unique<Analytics::GenericEvent>(IProgressAnalytics::EVENT_NAME);
    // Index is the only label: level 3, stage 1 goes out as int_0 = 3, int_1 = 1.
    event->SetIntParam(0, level);
    event->SetIntParam(1, stage);
    event->SetIntParam(2, static_cast<int>(state));
    m_analytics.AddEvent(std::move(event));
}

}  // namespace TamCore
