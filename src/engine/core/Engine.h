#pragma once
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace Ink {

/// A subsystem plugged into the frame loop (physics, input, rendering, audio). Hooks run at
/// their fixed places in Engine::Tick.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// After the FixedUpdate hooks of one fixed step: sync, simulate, deliver contacts.
    virtual void OnFixedStep() {}
    /// Before the Update hooks: drain input, deliver UI events.
    virtual void OnInput() {}
    /// After LateUpdate: draw the frame.
    virtual void OnRender() {}
    /// After the deferred destroys of the frame.
    virtual void OnFrameEnd() {}
    /// Engine reset or shutdown: drop everything that refers to scene objects.
    virtual void OnReset() {}
};

/// The frame loop and object lifetime. One frame (Tick), in order:
///  1. complete pending scene loads and unloads (request order)
///  2. pending Start calls
///  3. zero or more fixed steps of Time::fixedDeltaTime() (accumulated game time): FixedUpdate
///     hooks, then each system's OnFixedStep (transform-to-body sync, simulate, contacts)
///  4. systems' OnInput (input and UI events)
///  5. Update hooks
///  6. timed tasks waiting for a frame, frames or seconds
///  7. LateUpdate hooks
///  8. systems' OnRender
///  9. tasks waiting for the end of the frame
/// 10. deferred destroys (OnDisable, OnDestroy, children first; memory freed), then OnFrameEnd
class Engine {
public:
    /// Runs one frame whose real duration is unscaledDelta seconds.
    static void Tick(float unscaledDelta);

    static void AddSystem(EngineSystem* system);
    static void RemoveSystem(EngineSystem* system);

    /// Destroys every object and task at once and resets the clock (shutdown and tests).
    static void Reset();
    /// Delivers pause or resume to every live component.
    static void SetPaused(bool paused);
    /// Delivers the quit notification to every live component (once).
    static void DeliverQuit();
    static bool IsQuitting();
    /// Asks the executable's loop to stop after this frame.
    static void RequestQuit() { s_quitRequested = true; }
    static bool QuitRequested() { return s_quitRequested; }
    static CallbackList<void()>& applicationQuitting();

    /// Live scene objects (destroyed ones excluded).
    static size_t LiveObjectCount();

    /// Engine: lifecycle bookkeeping used by GameObject and the loaders.
    static void EngineAdopt(std::unique_ptr<GameObject> go);
    static void EngineRegisterBehaviour(Component* c);
    static void EngineQueueStart(Component* c);
    static void EngineQueueDestroy(Object* o);
    static void EngineRunPendingStarts();
    static void EngineProcessDestroys();

private:
    static void RunFixedSteps();
    static constexpr int HOOK_FIXED_UPDATE = 0, HOOK_UPDATE = 1, HOOK_LATE_UPDATE = 2;
    template <class F>
    static void ForEachBehaviour(int hook, F&& call);

    static inline bool s_quitRequested = false;
    static inline bool s_quitDelivered = false;
    static inline double s_fixedAccumulator = 0.0;
};

/// Destroys a scene object (with its children) or a component: it reads as none at once; its
/// hooks run and memory is freed at the end of the frame. With a delay, after that many game seconds.
void Destroy(Object* object, float delaySeconds = 0.f);
/// Destroys a component now: OnDisable and OnDestroy run inside this call.
void DestroyImmediate(Component* component);
/// Keeps a root object alive across scene loads and unloads.
void DontDestroyOnLoad(GameObject* go);

/// First live component of type T in all loaded scenes (active objects only unless asked).
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Scene* scene : SceneManager::EngineAllScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Scene* scene : SceneManager::EngineAllScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

}  // namespace Ink
