/*
 * Loads scenes for a scenario key, tracks which loaded scene and root belong to which key, and
 * unloads them by that key. A load request picks a start position, records the scene names and
 * queues the key per name. Roots register while their scene loads and move the position for the
 * next scenario; the loaded event then ties the scene handle to its key. Unloading uses these
 * records to destroy the roots and unload the scenes, and then erases the records.
 */
#include "levels/SceneHandler.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "levels/SceneRoot.h"

namespace TamGameplay {

INK_REGISTER_TYPE(SceneHandler);

using namespace Ink;

void SceneHandler::Init() {
    SceneManager::sceneLoaded() += Ink::Callback<void(int, LoadSceneMode)>(this, &SceneHandler::OnSceneLoaded);
}

void SceneHandler::OnDestroy() {
    SceneManager::sceneLoaded() -= Ink::Callback<void(int, LoadSceneMode)>(this, &SceneHandler::OnSceneLoaded);
    MonoSingleton::OnDestroy();
}

void SceneHandler::LoadScenario(const std::string& key, const std::string& scene, Callback sceneLoaded,
                                bool resetPosition, bool keepSamePos) {
    GenerateScenarioInternal(key, {scene}, sceneLoaded, resetPosition, keepSamePos);
}

void SceneHandler::LoadScenario(const std::string& key, const std::vector<std::string>& scenes, Callback scenarioLoaded,
                                bool resetPosition, bool keepSamePos) {
    GenerateScenarioInternal(key, scenes, scenarioLoaded, resetPosition, keepSamePos);
}

// Chooses where the scenario starts: keepSamePosition wins over resetPosition and reuses the last
// start, reset goes to the origin, and otherwise the scenario continues at the next root position.
void SceneHandler::GenerateScenarioInternal(const std::string& scenarioId, const std::vector<std::string>& scenes,
                                            Callback scenarioLoaded, bool resetPosition, bool keepSamePosition) {
    // Set before the loads, because KeyForScene falls back to it for a root whose scene has no
    // pending request.
    m_currentLoadingStage = scenarioId;
    Vector3 p;
    if (keepSamePosition) {
        p = m_lastScenarioStartPosition;
    } else if (resetPosition) {
        p = Vector3(0.f);
        m_lastScenarioStartPosition = p;
    } else {
        p = m_nextRootPosition;
        m_lastScenarioStartPosition = p;
    }
    // A provisional value until a root registers: a start at z 20 with an offset of 5 gives 25,
    // which RegisterRoot then replaces with the root's real end.
    m_nextRootPosition = p + m_sceneStartOffset;
    for (const std::string& name : scenes) LoadScene(name, scenarioId);
    StartCoroutine(AfterLoad(scenarioLoaded));
}

void SceneHandler::LoadScene(const std::string& name, const std::string& scenarioId) {
    m_loadedSceneNames[scenarioId].push_back(name);
    // A name the engine cannot load stays recorded and the callback still comes.
    if (SceneManager::LoadSceneAsync(name, LoadSceneMode::Additive)) m_pendingSceneKeys[name].push_back(scenarioId);
}

// The wait is a single frame and is not tied to the loaded event, so the callback must not take it
// as proof that the scenes are in.
Task SceneHandler::AfterLoad(Callback scenarioLoaded) {
    co_await NextFrame{};
    scenarioLoaded();
    // Cleared after the callback, which can therefore still read the direction left by the last
    // registered root.
    m_nextRootForward = Vector3(0.f);
}

// Matches a finished load to the oldest request for its name. If one scene is requested for "l0s0"
// and then for "l1s0", the first handle to arrive gets "l0s0" and the second "l1s0".
void SceneHandler::OnSceneLoaded(int handle, LoadSceneMode) {
    Scene* scene = SceneManager::GetSceneByHandle(handle);
    if (!scene) return;
    auto it = m_pendingSceneKeys.find(scene->name());
    // A scene that was not requested through this handler has no pending key and is not tracked.
    if (it == m_pendingSceneKeys.end() || it->second.empty()) return;
    m_sceneKeys[handle] = it->second.front();
    it->second.pop_front();
    if (it->second.empty()) m_pendingSceneKeys.erase(it);
}

std::string SceneHandler::KeyForScene(const std::string& sceneName) const {
    // Roots are created while their scene loads, before the loaded notification: the key is
    // the oldest pending request for that scene name.
    auto it = m_pendingSceneKeys.find(sceneName);
    if (it != m_pendingSceneKeys.end() && !it->second.empty()) return it->second.front();
    return m_currentLoadingStage;
}

void SceneHandler::RegisterRoot(SceneRoot* root) {
    m_nextRootForward = Vec::Normalized(root->EndPointForward());
    // The end point is added to the root's position, so the root must already be in place: a root
    // at z 10 with an end point of 30 puts the next one at 40.
    m_nextRootPosition = root->transform()->position() + root->EndPoint();
    Scene* scene = root->gameObject()->GetScene();
    std::string key = scene ? KeyForScene(scene->name()) : m_currentLoadingStage;
    m_loadedSceneRoots[key].push_back(Ref<SceneRoot>(root));
}

std::vector<SceneRoot*> SceneHandler::GetAllRootsForScenario(const std::string& key) const {
    std::vector<SceneRoot*> out;
    auto it = m_loadedSceneRoots.find(key);
    if (it == m_loadedSceneRoots.end()) {
        Log::Error("SceneHandler.GetAllRootsForScenario: no roots registered under '" + key + "'");
        return out;
    }
    for (const auto& r : it->second)
        if (SceneRoot* root = r.Get()) out.push_back(root);
    return out;
}

// Reads the records for the key but leaves the name and root maps alone; CleanCoroutine erases
// those entries afterwards.
void SceneHandler::UnloadStage(const std::string& key) {
    if (auto roots = m_loadedSceneRoots.find(key); roots != m_loadedSceneRoots.end())
        for (const auto& r : roots->second)
            if (SceneRoot* root = r.Get()) Destroy(root->gameObject());
    // The scenes go too when none of them registered a root, so no scenario is left loaded
    // and forgotten.
    if (auto names = m_loadedSceneNames.find(key); names != m_loadedSceneNames.end())
        for (const std::string& name : names->second) {
            // Each recorded name releases at most one handle, so a scene listed twice under a key
            // needs its two records to unload both copies.
            for (auto& [handle, k] : m_sceneKeys)
                if (k == key) {
                    if (Scene* s = SceneManager::GetSceneByHandle(handle); s && s->name() == name) {
                        SceneManager::UnloadSceneAsync(handle);
                        m_sceneKeys.erase(handle);
                        // The erase invalidates the loop's iterator and bindings, so the loop has
                        // to end here.
                        break;
                    }
                }
        }
}

void SceneHandler::UnloadScenario(const std::string& key, Callback callback) {
    StartCoroutine(CleanCoroutine(callback, key, false));
}

void SceneHandler::UnloadAll(Callback callback) { StartCoroutine(CleanCoroutine(callback, {}, true)); }

// Parameters are taken by value so that they live in the coroutine frame; the callback is used
// after the wait, when the caller's arguments may be gone.
Task SceneHandler::CleanCoroutine(Callback callback, std::string scenarioId, bool all) {
    if (!all) {
        UnloadStage(scenarioId);
        m_loadedSceneNames.erase(scenarioId);
        m_loadedSceneRoots.erase(scenarioId);
    } else {
        // Iterating is possible because UnloadStage does not change this map; it is cleared once
        // the loop is done.
        for (const auto& [key, names] : m_loadedSceneNames) UnloadStage(key);
        m_loadedSceneNames.clear();
        m_loadedSceneRoots.clear();
    }
    co_await NextFrame{};
    callback();
}

}  // namespace TamGameplay
