/*
 * Chains scene roots together as they wake and wraps the scene manager in small helpers. Awake
 * takes a pose from SceneHandler, applies it, then registers the root.
 */
#include "levels/SceneRoot.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "levels/SceneHandler.h"

namespace TamGameplay {

INK_REGISTER_TYPE(SceneRoot);
INK_REGISTER_TYPE(SceneRootHierarchy);

using namespace Ink;

void SceneRoot::Awake() {
    if (!SceneHandler::Exist()) return;
    SceneHandler* handler = SceneHandler::Instance();
    if (handler->IsUsingOrientation()) transform()->SetRotation(Quat::LookRotation(handler->OrientationForNextRoot(), Vec::Up()));
    // Has to follow the rotation, because StartPoint() turns the offset by the current rotation.
    // For a target of (0,0,50) and a turned start of (0,0,-10), the root lands at (0,0,60).
    transform()->SetPosition(handler->PositionForNextRoot() - StartPoint());
    handler->RegisterRoot(this);
}

void SceneHelper::ReloadScene() {
    if (Scene* active = SceneManager::GetActiveScene()) SceneManager::LoadSceneAsync(active->name(), LoadSceneMode::Single);
}

bool SceneHelper::LoadSceneByName(const std::string& name, LoadSceneMode mode) {
    if (!IsSceneValid(name)) return false;
    // True means a load was started, not that it has finished.
    return SceneManager::LoadSceneAsync(name, mode) != nullptr;
}

bool SceneHelper::IsSceneValid(const std::string& name) { return SceneManager::IsInBuild(name); }

bool SceneHelper::UnloadScene(const std::string& name) {
    Scene* s = SceneManager::GetSceneByName(name);
    if (!s || !s->isLoaded()) return false;
    return SceneManager::UnloadSceneAsync(name) != nullptr;
}

std::vector<std::string> SceneHelper::GetAllSceneNamesInBuildIndex() { return SceneManager::BuildSceneNames(); }

}  // namespace TamGameplay
