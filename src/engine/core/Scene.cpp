/*
 * Keeps the list of loaded scenes and carries out load and unload requests later than they are
 * made. A request is put in a pending queue and hands back a shared operation; ProcessPending
 * drains the queue in request order, does the work, marks the operation done and raises the
 * events. A removed scene is not freed at once: it waits in a second list until
 * EngineFlushUnloaded, because its objects can still refer to it. SetBuilder has to run before the
 * first load, since without a lister no name counts as being in the build.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace Ink {

// Returns a fresh vector that leaves out destroyed roots, so a caller such as RemoveScene can
// destroy objects while looping without touching m_roots. The result can be shorter than m_roots.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(m_roots.size());
    for (Transform* t : m_roots)
        if (!t->gameObject()->IsDestroyed()) out.push_back(t->gameObject());
    return out;
}

int Scene::rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

// One queued request. A load uses name and mode, and its handle stays 0 because the scene does not
// exist yet; an unload finds its scene by handle and keeps the name for the event.
struct SceneManager::Pending {
    bool load = true;
    LoadSceneMode mode = LoadSceneMode::Additive;
    std::string name;
    int handle = 0;
    std::shared_ptr<SceneOperation> op;
};

namespace {
struct SceneState {
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> persistent;
    std::vector<std::unique_ptr<Scene>> unloaded;
    int activeHandle = 0;
    // Handles start at 1 and only grow, so 0 can mean "no active scene" and an old handle does not
    // match a newer scene. The persistent scene uses -1 and is not in scenes, so GetSceneByHandle
    // does not find it.
    int nextHandle = 1;
    SceneBuilder builder;
    SceneLister lister;
};
SceneState& SS() {
    static SceneState s;
    return s;
}
std::vector<SceneManager::Pending>& PendingList() {
    static std::vector<SceneManager::Pending> list;
    return list;
}
}  // namespace

Scene* SceneManager::CreateScene(const std::string& name) {
    auto& s = SS();
    auto scene = std::make_unique<Scene>();
    scene->m_name = name;
    scene->m_handle = s.nextHandle++;
    scene->m_loaded = true;
    Scene* raw = scene.get();
    s.scenes.push_back(std::move(scene));
    // The active handle is replaced only when it matches no listed scene, so a second scene does
    // not take over from the first.
    if (!GetSceneByHandle(s.activeHandle)) s.activeHandle = raw->m_handle;
    return raw;
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!IsInBuild(name)) {
        Log::Error("Scene '" + name + "' is not in the build; add assets/Scenes/" + name + ".json");
        return nullptr;
    }
    auto op = std::make_shared<SceneOperation>();
    op->sceneName = name;
    PendingList().push_back({true, mode, name, 0, op});
    return op;
}

// Several scenes may share a name. GetSceneByName skips those already marked as unloading, so with
// two scenes "A", two calls in a row unload the first and then the second.
std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Log::Error("UnloadSceneAsync: scene '" + name + "' is not loaded");
        return nullptr;
    }
    return UnloadSceneAsync(scene->handle());
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(int handle) {
    Scene* scene = GetSceneByHandle(handle);
    if (!scene || scene->m_unloading) {
        Log::Error("UnloadSceneAsync: no loaded scene with handle " + std::to_string(handle));
        return nullptr;
    }
    // Set when the request is queued, so a second request for the same scene is refused. The scene
    // stays in the list, with its objects, until the queue is processed.
    scene->m_unloading = true;
    auto op = std::make_shared<SceneOperation>();
    op->sceneName = scene->name();
    op->sceneHandle = handle;
    PendingList().push_back({false, LoadSceneMode::Additive, scene->name(), handle, op});
    return op;
}

// Does not return null: a stale active handle falls back to the first listed scene, and an empty
// list gets a new scene named "Untitled".
Scene* SceneManager::GetActiveScene() {
    auto& s = SS();
    if (Scene* a = GetSceneByHandle(s.activeHandle)) return a;
    if (!s.scenes.empty()) {
        s.activeHandle = s.scenes.front()->m_handle;
        return s.scenes.front().get();
    }
    return CreateScene("Untitled");
}

bool SceneManager::SetActiveScene(Scene* scene) {
    // A scene still being built or already removed has m_loaded false and is refused, as is the
    // persistent scene, whose handle GetSceneByHandle could not find again.
    if (!scene || !scene->m_loaded || scene == SS().persistent.get()) return false;
    SS().activeHandle = scene->m_handle;
    return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& sc : SS().scenes)
        if (sc->m_name == name && !sc->m_unloading) return sc.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByHandle(int handle) {
    for (auto& sc : SS().scenes)
        if (sc->m_handle == handle) return sc.get();
    return nullptr;
}

Scene* SceneManager::GetSceneAt(int index) {
    auto& v = SS().scenes;
    return index >= 0 && index < static_cast<int>(v.size()) ? v[index].get() : nullptr;
}

int SceneManager::sceneCount() { return static_cast<int>(SS().scenes.size()); }

std::vector<std::string> SceneManager::BuildSceneNames() {
    return SS().lister ? SS().lister() : std::vector<std::string>{};
}

bool SceneManager::IsInBuild(const std::string& name) {
    auto names = BuildSceneNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

Scene* SceneManager::PersistentScene() {
    auto& s = SS();
    if (!s.persistent) {
        s.persistent = std::make_unique<Scene>();
        s.persistent->m_name = "DontDestroyOnLoad";
        s.persistent->m_handle = -1;
        s.persistent->m_loaded = true;
    }
    return s.persistent.get();
}

void SceneManager::DontDestroyOnLoad(GameObject* go) {
    if (!go || go->IsDestroyed()) return;
    Transform* t = go->transform();
    if (t->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects; '" + go->GetName() + "' has a parent");
        return;
    }
    Scene* from = go->EngineRootScene();
    Scene* to = PersistentScene();
    if (from == to) return;
    // The root list and the object's own scene pointer must change together; otherwise the old
    // scene would still list the object and destroy it when unloaded.
    auto& roots = from->EngineRoots();
    roots.erase(std::remove(roots.begin(), roots.end(), t), roots.end());
    to->EngineRoots().push_back(t);
    go->EngineSetSceneRoot(to);
}

CallbackList<void(int, LoadSceneMode)>& SceneManager::sceneLoaded() {
    static CallbackList<void(int, LoadSceneMode)> list;
    return list;
}

CallbackList<void(const std::string&)>& SceneManager::sceneUnloaded() {
    static CallbackList<void(const std::string&)> list;
    return list;
}

void SceneManager::SetBuilder(SceneBuilder builder, SceneLister lister) {
    SS().builder = std::move(builder);
    SS().lister = std::move(lister);
}

bool SceneManager::HasPendingOperations() { return !PendingList().empty(); }

void SceneManager::ProcessPending() {
    auto& list = PendingList();
    if (list.empty()) return;
    std::vector<Pending> batch;
    // The queue is emptied by the swap before any work starts. A listener that requests another
    // load adds to the fresh list, which waits for the next call and cannot disturb this loop.
    batch.swap(list);
    for (Pending& p : batch) {
        if (p.load) CompleteLoad(p);
        else CompleteUnload(p);
    }
}

void SceneManager::RemoveScene(Scene* scene) {
    auto& s = SS();
    for (GameObject* root : scene->GetRootGameObjects()) Destroy(root);
    scene->m_loaded = false;
    auto it = std::find_if(s.scenes.begin(), s.scenes.end(), [scene](auto& p) { return p.get() == scene; });
    if (it == s.scenes.end()) return;
    // Ownership moves to the unloaded list, so the scene pointer is still good for the handle
    // comparison below.
    s.unloaded.push_back(std::move(*it));
    s.scenes.erase(it);
    if (s.activeHandle == scene->m_handle) s.activeHandle = s.scenes.empty() ? 0 : s.scenes.front()->m_handle;
}

void SceneManager::CompleteLoad(Pending& p) {
    auto& s = SS();
    if (p.mode == LoadSceneMode::Single) {
        while (!s.scenes.empty()) {
            // The name is copied first because RemoveScene takes the scene out of the list before
            // listeners hear about it. Each pass shortens the list by one, which ends the loop.
            std::string name = s.scenes.front()->m_name;
            RemoveScene(s.scenes.front().get());
            sceneUnloaded().Invoke(name);
        }
    }
    auto scene = std::make_unique<Scene>();
    scene->m_name = p.name;
    scene->m_handle = s.nextHandle++;
    Scene* raw = scene.get();
    // Listed before the builder runs, so lookups made during the build can find the scene. The raw
    // pointer survives growth of the vector, which moves only the owning pointers.
    s.scenes.push_back(std::move(scene));
    if (!s.builder || !s.builder(p.name, *raw)) Log::Error("Scene '" + p.name + "' failed to load; it stays empty");
    // Set even when the builder fails: the scene stays listed, and the operation still completes
    // with its handle.
    raw->m_loaded = true;
    if (p.mode == LoadSceneMode::Single || !GetSceneByHandle(s.activeHandle)) s.activeHandle = raw->m_handle;
    p.op->sceneHandle = raw->m_handle;
    p.op->isDone = true;
    sceneLoaded().Invoke(raw->m_handle, p.mode);
    p.op->completed.Invoke();
}

void SceneManager::CompleteUnload(Pending& p) {
    // An earlier single-mode load in the same batch may have removed the scene already; the
    // operation is still marked done, so code waiting on it is released.
    if (Scene* scene = GetSceneByHandle(p.handle)) RemoveScene(scene);
    p.op->isDone = true;
    sceneUnloaded().Invoke(p.name);
    p.op->completed.Invoke();
}

void SceneManager::EngineFlushUnloaded() { SS().unloaded.clear(); }

std::vector<Scene*> SceneManager::EngineAllScenes() {
    std::vector<Scene*> out;
    for (auto& sc : SS().scenes) out.push_back(sc.get());
    if (SS().persistent) out.push_back(SS().persistent.get());
    return out;
}

// Drops all scenes and queued operations without raising events. The handle counter, builder and
// lister are kept, so loading works again afterwards and old handles are not reissued.
void SceneManager::EngineReset() {
    auto& s = SS();
    s.scenes.clear();
    s.persistent.reset();
    s.unloaded.clear();
    PendingList().clear();
    s.activeHandle = 0;
}

}  // namespace Ink
