#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Scene.h"
#include "flow/MonoSingleton.h"

namespace TamGameplay {

class SceneRoot;

/// Loads groups of scenes (scenarios) additively under a key, lays their roots end to end and
/// unloads a group by key. Load and unload callbacks come one frame after the request.
class SceneHandler : public TamCore::Utils::MonoSingleton<SceneHandler> {
public:
    using Callback = Ink::Callback<void()>;

    Ink::Vector3 m_sceneStartOffset{0.f};
    bool m_useOrientation = false;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_sceneStartOffset", &SceneHandler::m_sceneStartOffset).Field("m_useOrientation", &SceneHandler::m_useOrientation);
    }

    Ink::Vector3 OrientationForNextRoot() const { return m_nextRootForward; }
    Ink::Vector3 PositionForNextRoot() const { return m_nextRootPosition; }
    Ink::Vector3 LastScenarioStartlPosition() const { return m_lastScenarioStartPosition; }
    bool IsUsingOrientation() const { return m_useOrientation; }

    void LoadScenario(const std::string& key, const std::string& scene, Callback sceneLoaded = {},
                      bool resetPosition = false, bool keepSamePos = false);
    void LoadScenario(const std::string& key, const std::vector<std::string>& scenes, Callback scenarioLoaded = {},
                      bool resetPosition = false, bool keepSamePos = false);
    void UnloadScenario(const std::string& key, Callback callback = {});
    void UnloadAll(Callback callback = {});
    /// Roots registered under the key (empty, with an error, for a key without roots).
    std::vector<SceneRoot*> GetAllRootsForScenario(const std::string& key) const;
    /// Called by each root on its creation: it registers under the key of the scenario its scene
    /// was loaded for (the most recent request when its scene was not loaded through the handler).
    void RegisterRoot(SceneRoot* root);

    /// Scene names recorded per key (tests and tools).
    const std::map<std::string, std::vector<std::string>>& LoadedSceneNames() const { return m_loadedSceneNames; }
    const std::string& CurrentLoadingStage() const { return m_currentLoadingStage; }

    void OnDestroy() override;

protected:
    void Init() override;

private:
    void GenerateScenarioInternal(const std::string& scenarioId, const std::vector<std::string>& scenes,
                                  Callback scenarioLoaded, bool resetPosition, bool keepSamePosition);
    void LoadScene(const std::string& name, const std::string& scenarioId);
    void UnloadStage(const std::string& key);
    Ink::Task AfterLoad(Callback scenarioLoaded);
    Ink::Task CleanCoroutine(Callback callback, std::string scenarioId, bool all);
    void OnSceneLoaded(int handle, Ink::LoadSceneMode mode);
    std::string KeyForScene(const std::string& sceneName) const;

    Ink::Vector3 m_nextRootForward{0.f, 0.f, 1.f};
    Ink::Vector3 m_nextRootPosition{0.f};
    Ink::Vector3 m_lastScenarioStartPosition{0.f};
    std::map<std::string, std::vector<std::string>> m_loadedSceneNames;
    std::map<std::string, std::vector<Ink::Ref<SceneRoot>>> m_loadedSceneRoots;
    std::string m_currentLoadingStage;
    // Scene name to the keys of its requested, not yet completed loads, in request order.
    std::map<std::string, std::deque<std::string>> m_pendingSceneKeys;
    std::map<int, std::string> m_sceneKeys;  // loaded scene handle to its scenario key
};

}  // namespace TamGameplay
