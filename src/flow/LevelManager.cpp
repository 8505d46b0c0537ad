/*
 * Turns the stored level and stage into a scenario for the scene handler to load, and remembers
 * its key for the later unload. Progress is repaired before each load, so the key and scene list
 * are built from corrected numbers. The remaining queries compare the same stored progress with
 * the level order.
 */
#include "flow/LevelManager.h"

#include "engine/base/Log.h"
#include "levels/LevelOrderManager.h"
#include "levels/SceneHandler.h"
#include "services/Canopy.h"
#include "services/CanopyGameCore.h"

namespace TamGameplay {

INK_REGISTER_TYPE(LevelManager);

namespace {
TamCore::CanopyGameCore& Progress() { return TamCore::Canopy::GameCore(); }
}  // namespace

void LevelManager::RepairProgress() {
    TamCore::CanopyGameCore& progress = Progress();
    const int level = progress.GetCurrentLevel(), stage = progress.GetCurrentStage();
    const int fixedLevel = level < 0 ? 0 : level;
    // Counted for the corrected level, since that is the level the stage must fit.
    const int count = LevelOrderManager::Instance()->GetStageCount(fixedLevel);
    if (count <= 0) return;  // no level list: nothing to measure against
    // With 5 stages, a stored stage 7 becomes 4 and -2 becomes 0, while 3 stays as it is.
    const int fixedStage = stage < 0 ? 0 : stage >= count ? count - 1 : stage;
    if (fixedLevel == level && fixedStage == stage) return;
    Ink::Log::Warning("Stored progress names level " + std::to_string(level) + ", stage " + std::to_string(stage) +
                      ", which the level list does not have; continuing at level " + std::to_string(fixedLevel) +
                      ", stage " + std::to_string(fixedStage));
    if (fixedLevel != level) progress.OverrideLevel(fixedLevel);
    progress.OverrideStage(fixedStage);
}

void LevelManager::LoadCurrentStage(Callback callback) {
    RepairProgress();
    int level = Progress().GetCurrentLevel();
    int stage = Progress().GetCurrentStage();
    LevelOrderManager* order = LevelOrderManager::Instance();
    // Kept so that UnloadLastStage names what was really loaded, even if the stored progress has
    // moved on since.
    m_loadedScenarioKey = LevelOrderManager::GetSenarioKey(level, stage);
    SceneHandler::Instance()->LoadScenario(m_loadedScenarioKey, order->GetScenes(level, stage), callback, false, false);
}

Ink::Task LevelManager::CallNextFrame(Callback callback) {
    co_await Ink::NextFrame{};
    callback();
}

void LevelManager::UnloadLastStage(Callback callback) {
    if (m_loadedScenarioKey.empty()) {
        // Waiting a frame lets the caller finish first: GameManager::Restart still swaps the
        // screen and raises its event before the reload starts.
        StartCoroutine(CallNextFrame(callback));
        return;
    }
    SceneHandler::Instance()->UnloadScenario(m_loadedScenarioKey, callback);
}

bool LevelManager::IsLastStage() const {
    // Stages count from 0, so in a level of 3 the last one is stage 2.
    return LevelOrderManager::Instance()->GetStageCount(Progress().GetCurrentLevel()) == Progress().GetCurrentStage() + 1;
}

int LevelManager::CurrentLevelSize() const {
    return LevelOrderManager::Instance()->GetStageCount(Progress().GetCurrentLevel());
}

int LevelManager::ReturnCurrentLevel() const { return Progress().GetCurrentLevel(); }

}  // namespace TamGameplay
