/*
 * Jumps the player's progress to the stage that holds a chosen scene. Awake subscribes to scene
 * loads, and the handler waits for a load at which the level order manager exists, searches its
 * levels, writes the result to the game core and destroys the object.
 */
#include "levels/LevelStageOverrider.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "levels/LevelOrderManager.h"
#include "services/Canopy.h"
#include "services/CanopyGameCore.h"

INK_REGISTER_TYPE(LevelStageOverrider);

using TamGameplay::LevelOrderManager;

void LevelStageOverrider::Awake() {
    // Keeps the whole hierarchy alive across scene changes until the handler has done its work.
    Ink::DontDestroyOnLoad(transform()->root()->gameObject());
    Ink::SceneManager::sceneLoaded() += Ink::Callback<void(int, Ink::LoadSceneMode)>(this, &LevelStageOverrider::OnSceneLoaded);
    m_subscribed = true;
}

void LevelStageOverrider::OnDestroy() {
    // OnSceneLoaded calls this directly before destroying the object, so the flag turns the later
    // engine call into a no-op.
    if (!m_subscribed) return;
    Ink::SceneManager::sceneLoaded() -= Ink::Callback<void(int, Ink::LoadSceneMode)>(this, &LevelStageOverrider::OnSceneLoaded);
    m_subscribed = false;
}

// Needs an existing manager. Searches level by level, then stage by stage, so a start scene shared
// by the stages resolves to the first of them. Both outputs stay untouched on false.
bool LevelStageOverrider::FindSceneLevelStage(const std::string& scene, int& level, int& stage) {
    LevelOrderManager* m = LevelOrderManager::Instance();
    for (int l = 0; l < m->GetlevelCount(); ++l)
        for (int s = 0; s < m->GetStageCount(l); ++s) {
            auto scenes = m->GetScenes(l, s);
            if (std::find(scenes.begin(), scenes.end(), scene) != scenes.end()) {
                level = l;
                stage = s;
                return true;
            }
        }
    return false;
}

void LevelStageOverrider::OnSceneLoaded(int, Ink::LoadSceneMode) {
    // Stays subscribed, so the next scene load tries again.
    if (!LevelOrderManager::Exist()) return;
    OnDestroy();
    int level = 0, stage = 0;
    if (FindSceneLevelStage(debugScene, level, stage)) {
        TamCore::Canopy::GameCore().OverrideLevel(level);
        TamCore::Canopy::GameCore().OverrideStage(stage);
    } else {
        Ink::Log::Warning("LevelStageOverrider: scene '" + debugScene + "' is in no stage of the level list; progress unchanged");
    }
    Ink::Destroy(gameObject());
}
