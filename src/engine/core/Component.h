#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/TypeRegistry.h"

namespace Ink {

class GameObject;
class Transform;
class Collider;
struct Collision;

/// Base of every component. The engine calls the hooks below; see Engine.h for the frame order.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    /// Once, when the component first exists on an object active in the hierarchy.
    virtual void Awake() {}
    /// Every time the component becomes active and enabled.
    virtual void OnEnable() {}
    /// Every time the component stops being active and enabled (also before OnDestroy).
    virtual void OnDisable() {}
    /// Once, before the component's first FixedUpdate or Update.
    virtual void Start() {}
    /// Every fixed physics step (Time::FixedDeltaTime()).
    virtual void FixedUpdate() { s_engineDefaultHook = this; }
    /// Every frame.
    virtual void Update() { s_engineDefaultHook = this; }
    /// Every frame, after all Update calls and timed tasks.
    virtual void LateUpdate() { s_engineDefaultHook = this; }
    /// Engine: set by the three per-step hooks above when a type does not override them, so the
    /// frame loop stops calling them on that component. Overrides must not call these defaults.
    static inline const Component* s_engineDefaultHook = nullptr;
    /// Once, at the end of the frame in which the component or its object was destroyed.
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    /// Physics notifications, delivered after the step to components of both objects.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    /// After the object's layer changed.
    virtual void OnLayerChanged() {}

    GameObject* GetGameObject() const { return m_gameObject; }
    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;
    const std::string& GetTypeName() const;

    /// Enabled flag of behaviours; toggling calls OnEnable/OnDisable when the object is active.
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    /// Starts a timed task hosted by this component; its first step runs inside this call.
    /// Refused (error logged, none returned) when the host is not active in the hierarchy.
    TaskHandle StartCoroutine(Task task);
    /// Stops a task started on this component; a stale or foreign handle does nothing.
    void StopCoroutine(TaskHandle handle);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;

    /// Engine bookkeeping; not for game code.
    struct EngineState {
        bool awoken = false;
        bool started = false;
        bool enabledCalled = false;  // OnEnable delivered and not yet matched by OnDisable
        bool destroyed = false;
        bool startQueued = false;
        bool hooksDone = false;      // OnDisable/OnDestroy of destruction delivered
        // Index in the engine's behaviour list and in each hook list, so forgetting costs no search.
        static constexpr uint32_t NO_SLOT = 0xFFFFFFFFu;
        uint32_t listSlots[4] = {NO_SLOT, NO_SLOT, NO_SLOT, NO_SLOT};
    };
    EngineState& State() { return m_state; }

private:
    friend class GameObject;
    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    EngineState m_state;
};

}  // namespace Ink
