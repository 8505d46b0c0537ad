#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Callback.h"

namespace Ink {

class GameObject;
class Transform;

enum class LoadSceneMode { Single, Additive };

/// A loaded scene: a named list of root objects. Owned by SceneManager; game code keeps the
/// handle or the name, never the pointer.
class Scene {
public:
    const std::string& name() const { return m_name; }
    int handle() const { return m_handle; }
    bool isLoaded() const { return m_loaded; }
    /// Live roots in sibling order.
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const;

    std::vector<Transform*>& EngineRoots() { return m_roots; }

private:
    friend class SceneManager;
    std::string m_name;
    int m_handle = 0;
    bool m_loaded = false;
    bool m_unloading = false;
    std::vector<Transform*> m_roots;
};

/// Progress of an asynchronous scene load or unload; completes at the start of a later frame.
struct SceneOperation {
    bool isDone = false;
    std::string sceneName;
    int sceneHandle = 0;
    CallbackList<void()> completed;
};

/// Builds the contents of a named scene into an empty scene; installed by the resources layer.
using SceneBuilder = std::function<bool(const std::string& name, Scene& into)>;
/// Tells whether a scene of that name exists in the build.
using SceneLister = std::function<std::vector<std::string>()>;

/// Scene bookkeeping: additive loads and asynchronous unloads complete at the start of the
/// next frame, in request order; single-mode loads unload every other scene except the
/// persistent one.
class SceneManager {
public:
    /// A new empty loaded scene (made active when it is the first).
    static Scene* CreateScene(const std::string& name);
    /// Queues an additive (or single) load; none when the scene is not in the build.
    static std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Additive);
    /// Queues an unload of a loaded scene by name (the first of that name) or handle.
    static std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& name);
    static std::shared_ptr<SceneOperation> UnloadSceneAsync(int handle);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    static Scene* GetSceneByHandle(int handle);
    static Scene* GetSceneAt(int index);
    static int sceneCount();
    /// Scene names of the build (the scene files).
    static std::vector<std::string> BuildSceneNames();
    static bool IsInBuild(const std::string& name);

    /// The scene of objects kept across loads; created on first use.
    static Scene* PersistentScene();
    /// Moves a root object into the persistent scene.
    static void DontDestroyOnLoad(GameObject* go);

    /// Raised after a scene finished loading (handle, mode).
    static CallbackList<void(int, LoadSceneMode)>& sceneLoaded();
    /// Raised after a scene was unloaded (name).
    static CallbackList<void(const std::string&)>& sceneUnloaded();

    static void SetBuilder(SceneBuilder builder, SceneLister lister);

    /// Engine: completes the queued operations; called at the start of each frame.
    static void ProcessPending();
    /// True while a load or unload waits for the next frame.
    static bool HasPendingOperations();
    /// Engine: destroys every scene (shutdown and test reset).
    static void EngineReset();
    /// Engine: frees unloaded scenes once their objects are gone (end of frame).
    static void EngineFlushUnloaded();
    /// Loaded scenes and the persistent one, for searches.
    static std::vector<Scene*> EngineAllScenes();

    struct Pending;

private:
    static void CompleteLoad(Pending& p);
    static void CompleteUnload(Pending& p);
    static void RemoveScene(Scene* scene);
};

}  // namespace Ink
