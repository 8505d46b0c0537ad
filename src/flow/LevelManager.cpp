#include "flow/LevelManager.h"

#include "levels/LevelOrderManager.h"
#include "levels/SceneHandler.h"
#include "services/Canopy.h"
#include "services/CanopyGameCore.h"

namespace TamGameplay {

INK_REGISTER_TYPE(LevelManager);

namespace {
TamCore::CanopyGameCore& Progress() { return TamCore::Canopy::GameCore(); }
}  // namespace

void LevelManager::LoadCurrentStage(Callback callback) {
    int level = Progress().GetCurrentLevel();
    int stage = Progress().GetCurrentStage();
    LevelOrderManager* order = LevelOrderManager::Instance();
    m_loadedScenarioKey = LevelOrderManager::GetSenarioKey(level, stage);
    SceneHandler::Instance()->LoadScenario(m_loadedScenarioKey, order->GetScenes(level, stage), callback, false, false);
}

Ink::Task LevelManager::CallNextFrame(Callback callback) {
    co_await Ink::NextFrame{};
    callback();
}

void LevelManager::UnloadLastStage(Callback callback) {
    if (m_loadedScenarioKey.empty()) {
        StartCoroutine(CallNextFrame(callback));
        return;
    }
    SceneHandler::Instance()->UnloadScenario(m_loadedScenarioKey, callback);
}

bool LevelManager::IsLastStage() const {
    return LevelOrderManager::Instance()->GetStageCount(Progress().GetCurrentLevel()) == Progress().GetCurrentStage() + 1;
}

int LevelManager::CurrentLevelSize() const {
    return LevelOrderManager::Instance()->GetStageCount(Progress().GetCurrentLevel());
}

int LevelManager::ReturnCurrentLevel() const { return Progress().GetCurrentLevel(); }

}  // namespace TamGameplay
