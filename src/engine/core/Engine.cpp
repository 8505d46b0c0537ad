/*
 * Runs the frame and manages object lifetime over one shared World. A component enters the
 * behaviour list and the three hook lists when it first awakes and remembers its index in each, so
 * dropping it only writes null and running loops keep valid indices. Destroy marks and queues;
 * EngineProcessDestroys later runs the hooks, frees the memory and closes the gaps, which is why
 * Tick calls it after its hook loops. Start calls are queued too, and run early in the frame and
 * before each fixed step.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "engine/base/Log.h"
#include "engine/core/Task.h"

namespace Ink {

namespace {

struct DelayedDestroy {
    Ref<Object> target;
    double at;
};

struct World {
    std::vector<std::unique_ptr<GameObject>> objects;  // every scene object, any order
    std::vector<Component*> behaviours;                 // creation order; null after destroy
    // Per step hook (fixed update, update, late update): the behaviours that may override it, in
    // creation order. Most components override none, so the loops stay short.
    std::array<std::vector<Component*>, 3> hookCallers;
    std::vector<Ref<Component>> pendingStarts;
    std::vector<Object*> destroyQueue;                  // retired, freed at frame end
    std::vector<std::unique_ptr<Component>> componentGraveyard;
    std::vector<DelayedDestroy> delayed;
    std::vector<EngineSystem*> systems;
    bool behavioursHaveHoles = false;
};
// A component keeps its index in the behaviour list and in every hook list.
static_assert(std::size(Component::EngineState{}.listSlots) == 1 + std::tuple_size_v<decltype(World::hookCallers)>);

World& W() {
    static World w;
    return w;
}

void RunDestroyHooks(Component* c) {
    auto& st = c->State();
    if (st.hooksDone) return;
    // Marked before the hooks run, so a second visit, even from inside one of them, delivers
    // nothing.
    st.hooksDone = true;
    if (st.enabledCalled) {
        st.enabledCalled = false;
        c->OnDisable();
    }
    if (st.awoken) c->OnDestroy();
}

void RunHooksBeforeFree(GameObject* go) {
    for (int i = go->transform()->childCount() - 1; i >= 0; --i)
        RunHooksBeforeFree(go->transform()->EngineChildren()[i]->gameObject());
    // Hooks may add components; index so the walk survives growth of the list.
    for (size_t i = 0; i < go->Components().size(); ++i) RunDestroyHooks(go->Components()[i].get());
}

void ForgetBehaviour(Component* c);

// Flags the whole subtree at once and drops its components from the loops, but runs no hooks and
// frees nothing.
void MarkDestroyed(GameObject* go) {
    if (go->IsDestroyed()) return;
    go->EngineSetDestroyed();
    for (auto& c : go->Components()) ForgetBehaviour(c.get());
    for (Transform* child : go->transform()->EngineChildren()) MarkDestroyed(child->gameObject());
}

bool HasDestroyedAncestor(GameObject* go) {
    for (Transform* p = go->transform()->parent(); p; p = p->parent())
        if (p->gameObject()->IsDestroyed()) return true;
    return false;
}

void FreeObject(GameObject* go) {
    auto& w = W();
    // Children are owned by the world list too; free them first.
    while (go->transform()->childCount() > 0) {
        Transform* child = go->transform()->EngineChildren().back();
        go->transform()->EngineRemoveChild(child);
        FreeObject(child->gameObject());
    }
    // Looked up only now, because each recursive call swaps and shrinks this list and would leave
    // an earlier iterator stale. Swapping with the last entry avoids shifting the rest; order in
    // this list carries no meaning.
    auto it = std::find_if(w.objects.begin(), w.objects.end(), [go](auto& p) { return p.get() == go; });
    assert(it != w.objects.end());
    std::swap(*it, w.objects.back());
    w.objects.pop_back();
}

// Must run before FreeObject, or the parent or the scene's root list would keep a pointer to a
// freed Transform.
void Detach(GameObject* go) {
    Transform* t = go->transform();
    if (Transform* p = t->parent()) {
        p->EngineRemoveChild(t);
    } else if (Scene* s = go->EngineRootScene()) {
        auto& roots = s->EngineRoots();
        roots.erase(std::remove(roots.begin(), roots.end(), t), roots.end());
    }
}

// Closes gaps while keeping creation order and rewrites the stored indices. For example [A, null,
// B, null, C] becomes [A, B, C], with B's slot going from 2 to 1 and C's from 4 to 2. It must not
// run inside a hook loop, whose index would then point at another component.
void CompactBehaviours() {
    auto& w = W();
    if (!w.behavioursHaveHoles) return;
    auto compact = [](std::vector<Component*>& list, size_t k) {
        size_t kept = 0;
        for (Component* c : list)
            if (c) {
                c->State().listSlots[k] = uint32_t(kept);
                list[kept++] = c;
            }
        list.resize(kept);
    };
    compact(w.behaviours, 0);
    for (size_t h = 0; h < w.hookCallers.size(); ++h) compact(w.hookCallers[h], h + 1);
    w.behavioursHaveHoles = false;
}

// Writes null instead of erasing, so other components' indices and any running loop stay correct.
// A component that was never registered still has NO_SLOT, which fails the size test.
void ForgetBehaviour(Component* c) {
    auto& w = W();
    auto forget = [&](std::vector<Component*>& list, size_t k) {
        uint32_t& slot = c->State().listSlots[k];
        // A hook list may already have dropped it (no override); the slot then holds another or null.
        if (slot < list.size() && list[slot] == c) {
            list[slot] = nullptr;
            w.behavioursHaveHoles = true;
        }
        slot = Component::EngineState::NO_SLOT;
    };
    forget(w.behaviours, 0);
    for (size_t h = 0; h < w.hookCallers.size(); ++h) forget(w.hookCallers[h], h + 1);
}

}  // namespace

// Calls one per-step hook on each started, enabled component and learns who does not override it.
// The base hook stores its this pointer in s_engineDefaultHook, so finding c there after the call
// means the default ran, and c leaves this list. A component overriding only Update is thus called
// once through each of the other two hooks, then stays in list 1 alone.
template <class F>
void Engine::ForEachBehaviour(int hook, F&& call) {
    auto& w = W();
    std::vector<Component*>& callers = w.hookCallers[static_cast<size_t>(hook)];
    // Components added during the loop wait for their Start next frame, so the size is fixed.
    const size_t n = callers.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = callers[i];
        if (!c) continue;
        auto& st = c->State();
        if (!st.started || st.destroyed || !st.enabledCalled) continue;
        Component::s_engineDefaultHook = nullptr;
        call(c);
        // The list may have grown (reallocated) during the call; the slot index still holds.
        if (Component::s_engineDefaultHook == c && i < callers.size() && callers[i] == c) {
            callers[i] = nullptr;
            w.behavioursHaveHoles = true;
        }
    }
}

void Engine::Tick(float unscaledDelta) {
    auto& w = W();
    Time::EngineBeginFrame(unscaledDelta);
    SceneManager::ProcessPending();
    EngineRunPendingStarts();
    RunFixedSteps();
    for (EngineSystem* s : w.systems) s->OnInput();
    ForEachBehaviour(HOOK_UPDATE, [](Component* c) { c->Update(); });
    TaskScheduler::RunFramePhase();
    ForEachBehaviour(HOOK_LATE_UPDATE, [](Component* c) { c->LateUpdate(); });
    for (EngineSystem* s : w.systems) s->OnRender();
    TaskScheduler::RunEndOfFramePhase();
    EngineProcessDestroys();
    for (EngineSystem* s : w.systems) s->OnFrameEnd();
}

// Spends game time in whole steps and carries the rest over. With a 0.02 s step, a 0.05 s frame
// runs two steps and leaves 0.01; the next 0.05 s frame starts from 0.06 and runs three.
void Engine::RunFixedSteps() {
    auto& w = W();
    const double fixed = Time::fixedDeltaTime();
    s_fixedAccumulator += Time::deltaTime();
    // A small tolerance keeps 0.02 s steps from drifting a step late through rounding.
    while (s_fixedAccumulator + 1e-7 >= fixed) {
        s_fixedAccumulator -= fixed;
        Time::EngineSetFixedStep(true);
        Time::EngineAdvanceFixedTime();
        EngineRunPendingStarts();
        ForEachBehaviour(HOOK_FIXED_UPDATE, [](Component* c) { c->FixedUpdate(); });
        for (EngineSystem* s : w.systems) s->OnFixedStep();
        Time::EngineSetFixedStep(false);
    }
}

void Engine::AddSystem(EngineSystem* system) {
    auto& v = W().systems;
    if (std::find(v.begin(), v.end(), system) == v.end()) v.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
    auto& v = W().systems;
    v.erase(std::remove(v.begin(), v.end(), system), v.end());
}

void Engine::EngineAdopt(std::unique_ptr<GameObject> go) { W().objects.push_back(std::move(go)); }

// Called once per component, just before its Awake. Overrides are unknown until a hook is called,
// so it joins all three hook lists; slot 0 is its index in the behaviour list and slot h + 1 its
// index in hook list h.
void Engine::EngineRegisterBehaviour(Component* c) {
    if (dynamic_cast<Transform*>(c)) return;
    auto& w = W();
    auto& slots = c->State().listSlots;
    slots[0] = uint32_t(w.behaviours.size());
    w.behaviours.push_back(c);
    for (size_t h = 0; h < w.hookCallers.size(); ++h) {
        slots[h + 1] = uint32_t(w.hookCallers[h].size());
        w.hookCallers[h].push_back(c);
    }
}

void Engine::EngineQueueStart(Component* c) {
    auto& st = c->State();
    if (st.started || st.startQueued) return;
    // Keeps a component toggled several times before its Start from being queued more than once.
    st.startQueued = true;
    W().pendingStarts.push_back(Ref<Component>(c));
}

void Engine::EngineRunPendingStarts() {
    auto& w = W();
    // Start may create components that also start this frame, so walk by index.
    for (size_t i = 0; i < w.pendingStarts.size(); ++i) {
        Component* c = w.pendingStarts[i].Get();
        if (!c) continue;
        auto& st = c->State();
        // Cleared before the test below, or a skipped component could never be queued again.
        st.startQueued = false;
        if (st.started || !st.enabledCalled) continue;  // queued again on its next OnEnable
        // Set before the call, so toggling the component inside Start does not queue a second one.
        st.started = true;
        c->Start();
    }
    w.pendingStarts.clear();
}

void Engine::EngineQueueDestroy(Object* o) { W().destroyQueue.push_back(o); }

void Engine::EngineProcessDestroys() {
    auto& w = W();
    if (!w.delayed.empty()) {
        double now = Time::time();
        for (size_t i = 0; i < w.delayed.size();) {
            if (!w.delayed[i].target) {
                w.delayed.erase(w.delayed.begin() + static_cast<long>(i));
            } else if (w.delayed[i].at <= now) {
                Object* o = w.delayed[i].target.Get();
                w.delayed.erase(w.delayed.begin() + static_cast<long>(i));
                Destroy(o);
            } else {
                ++i;
            }
        }
    }
    // OnDestroy may destroy more; keep going until the queue is drained.
    std::vector<GameObject*> tops;
    while (!w.destroyQueue.empty()) {
        std::vector<Object*> batch;
        // Taking the queue by swap lets hooks add to it while this batch is walked; the outer loop
        // picks those up.
        batch.swap(w.destroyQueue);
        tops.clear();
        // Components first, while their owners are still in memory.
        for (Object* o : batch) {
            if (auto* c = dynamic_cast<Component*>(o)) {
                RunDestroyHooks(c);
                if (GameObject* owner = c->gameObject())
                    if (auto owned = owner->EngineReleaseComponent(c)) w.componentGraveyard.push_back(std::move(owned));
            } else if (auto* go = dynamic_cast<GameObject*>(o); go && !HasDestroyedAncestor(go)) {
                tops.push_back(go);  // descendants go with their destroyed ancestor
            }
        }
        // The object hooks of the batch all run before any of its objects is freed, so one hook
        // can still reach another doomed object.
        for (GameObject* go : tops) RunHooksBeforeFree(go);
        for (GameObject* go : tops) {
            Detach(go);
            FreeObject(go);
        }
    }
    w.componentGraveyard.clear();
    CompactBehaviours();
    SceneManager::EngineFlushUnloaded();
}

// Systems and tasks let go first, while the objects still exist. This function leaves the
// registered systems and the applicationQuitting callbacks in place.
void Engine::Reset() {
    auto& w = W();
    for (EngineSystem* s : w.systems) s->OnReset();
    TaskScheduler::Reset();
    for (auto& go : w.objects) if (!go->IsDestroyed()) MarkDestroyed(go.get());
    w.destroyQueue.clear();
    w.pendingStarts.clear();
    w.delayed.clear();
    // Free without hooks: a reset is not a frame, and hooks could reach half-torn state.
    w.objects.clear();
    w.componentGraveyard.clear();
    w.behaviours.clear();
    for (auto& callers : w.hookCallers) callers.clear();
    w.behavioursHaveHoles = false;
    SceneManager::EngineReset();
    Time::EngineReset();
    s_fixedAccumulator = 0.0;
    s_quitRequested = false;
    s_quitDelivered = false;
}

// Uses the full behaviour list without testing enabledCalled, so disabled components hear it too.
// Reading the size on each pass includes components registered by a hook.
void Engine::SetPaused(bool paused) {
    auto& w = W();
    for (size_t i = 0; i < w.behaviours.size(); ++i)
        if (Component* c = w.behaviours[i]; c && !c->State().destroyed && c->State().awoken) c->OnApplicationPause(paused);
}

void Engine::DeliverQuit() {
    if (s_quitDelivered) return;
    // Set first, so IsQuitting is already true in the callbacks and a nested call returns at once.
    s_quitDelivered = true;
    applicationQuitting().Invoke();
    auto& w = W();
    for (size_t i = 0; i < w.behaviours.size(); ++i)
        if (Component* c = w.behaviours[i]; c && !c->State().destroyed && c->State().awoken) c->OnApplicationQuit();
}

bool Engine::IsQuitting() { return s_quitDelivered; }

CallbackList<void()>& Engine::applicationQuitting() {
    static CallbackList<void()> list;
    return list;
}

size_t Engine::LiveObjectCount() {
    size_t n = 0;
    for (auto& go : W().objects) if (!go->IsDestroyed()) ++n;
    return n;
}

void Destroy(Object* object, float delaySeconds) {
    if (!object || !object->IsAlive()) return;
    // A delay only records an entry; the object stays live until it is due. One target may have
    // several entries: the earliest wins and the rest lapse.
    if (delaySeconds > 0.f) {
        W().delayed.push_back({Ref<Object>(object), static_cast<double>(Time::time()) + delaySeconds});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        MarkDestroyed(go);
        Engine::EngineQueueDestroy(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        // An object keeps a raw pointer to its Transform, so removing that alone would leave it
        // dangling.
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroy: a Transform cannot be destroyed on its own; destroy its GameObject instead");
            return;
        }
        c->State().destroyed = true;
        c->EngineRetire();
        ForgetBehaviour(c);
        Engine::EngineQueueDestroy(c);
    } else {
        object->EngineRetire();
    }
}

void DestroyImmediate(Component* c) {
    if (!c || !c->IsAlive()) return;
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("DestroyImmediate: a Transform cannot be destroyed on its own; destroy its GameObject instead");
        return;
    }
    auto& st = c->State();
    // Marked and retired before the hooks, so a nested destroy of the same component returns at
    // the top.
    st.destroyed = true;
    c->EngineRetire();
    ForgetBehaviour(c);
    if (st.enabledCalled) { st.enabledCalled = false; c->OnDisable(); }
    if (st.awoken) c->OnDestroy();
    // The caller may be inside one of this component's own hooks: keep the memory to frame end.
    if (GameObject* owner = c->gameObject())
        if (auto owned = owner->EngineReleaseComponent(c)) W().componentGraveyard.push_back(std::move(owned));
}

void DontDestroyOnLoad(GameObject* go) { SceneManager::DontDestroyOnLoad(go); }

}  // namespace Ink
