/*
 * Creates scene objects, attaches their components and carries activation down the hierarchy. Each
 * object caches whether it is active in the hierarchy: its own flag combined with its parent's
 * state. A change of that value walks the components, then the children. Creation, attaching and
 * activation all deliver Awake and OnEnable through DeliverAwakeAndEnable, whose state flags keep
 * repeated visits from calling a hook twice.
 */
#include "engine/core/GameObject.h"

#include <cassert>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Task.h"

namespace Ink {

namespace {
// Awake once, then OnEnable when enabled and active; queues Start for a component not yet started.
void DeliverAwakeAndEnable(Component* c) {
    auto& st = c->State();
    if (st.destroyed) return;
    if (!st.awoken) {
        st.awoken = true;
        // Registered before Awake, so a component destroyed by its own Awake can be found and
        // dropped from the lists. Awake also runs on a disabled component; only OnEnable waits.
        Engine::EngineRegisterBehaviour(c);
        c->Awake();
        if (st.destroyed) return;
    }
    // Tested after Awake, which may have disabled the component, deactivated the object or already
    // caused OnEnable through SetEnabled.
    if (c->IsEnabled() && c->gameObject()->activeInHierarchy() && !st.enabledCalled) {
        st.enabledCalled = true;
        c->OnEnable();
        if (!st.started && !st.destroyed) Engine::EngineQueueStart(c);
    }
}
}  // namespace

GameObject::GameObject(const std::string& name) {
    SetName(name);
    auto t = std::make_unique<Transform>();
    m_transform = t.get();
    t->m_gameObject = this;
    // Counts as awoken from the start, so DeliverAwakeAndEnable never registers it with the frame
    // loops.
    t->State().awoken = true;
    m_components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Scene* scene) {
    if (!scene) scene = SceneManager::GetActiveScene();
    auto go = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject* raw = go.get();
    raw->m_rootScene = scene;
    scene->EngineRoots().push_back(raw->m_transform);
    // The world list owns the object; the scene's root list only points to its Transform.
    Engine::EngineAdopt(std::move(go));
    return raw;
}

Scene* GameObject::GetScene() const { return m_transform->root()->gameObject()->m_rootScene; }

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, bool deliverHooks) {
    if (!component) return nullptr;
    if (m_destroyed) {
        Log::Error("AddComponent on destroyed object '" + GetName() + "' ignored; check the reference before use");
        return nullptr;
    }
    if (dynamic_cast<Transform*>(component.get())) {
        Log::Error("AddComponent: '" + GetName() + "' already has its Transform; use transform() instead");
        return nullptr;
    }
    Component* raw = component.get();
    // Owner and list entry are set before the hooks, so Awake can already reach the object and its
    // other components.
    raw->m_gameObject = this;
    m_components.push_back(std::move(component));
    ++m_componentsVersion;
    if (deliverHooks && m_activeInHierarchy) DeliverAwakeAndEnable(raw);
    return raw;
}

std::unique_ptr<Component> GameObject::EngineReleaseComponent(Component* component) {
    for (auto it = m_components.begin(); it != m_components.end(); ++it) {
        if (it->get() != component) continue;
        std::unique_ptr<Component> out = std::move(*it);
        m_components.erase(it);
        ++m_componentsVersion;
        return out;
    }
    return nullptr;
}

void GameObject::SetLayer(int layer) {
    if (m_layer == layer) return;
    m_layer = layer;
    // Hooks may add components; index so the walk survives growth of the list.
    for (size_t i = 0; i < m_components.size(); ++i)
        if (!m_components[i]->State().destroyed) m_components[i]->OnLayerChanged();
}

void GameObject::EngineSetDestroyed() {
    m_destroyed = true;
    EngineRetire();
    for (auto& c : m_components) {
        c->State().destroyed = true;
        c->EngineRetire();
    }
}

void GameObject::SetActive(bool active) {
    if (m_destroyed || m_activeSelf == active) return;
    m_activeSelf = active;
    Transform* p = m_transform->parent();
    // Under an inactive parent, SetActive(true) stores only the own flag: the value passed is
    // false, as before, and nothing is delivered until the parent is activated.
    ChangeActiveInHierarchy(active && (!p || p->gameObject()->activeInHierarchy()));
}

void GameObject::EngineRefreshActive(bool parentActive) { ChangeActiveInHierarchy(parentActive && m_activeSelf); }

void GameObject::ChangeActiveInHierarchy(bool nowActive) {
    if (m_activeInHierarchy == nowActive) return;
    m_activeInHierarchy = nowActive;
    // Hooks may add or destroy components, so walk by index and re-check.
    for (size_t i = 0; i < m_components.size() && !m_destroyed; ++i) {
        Component* c = m_components[i].get();
        if (nowActive) {
            DeliverAwakeAndEnable(c);
        } else {
            auto& st = c->State();
            if (st.enabledCalled) {
                st.enabledCalled = false;
                c->OnDisable();
            }
            // Deactivating the object ends its components' tasks; disabling one component through
            // SetEnabled does not.
            TaskScheduler::StopAllFor(c->GetId());
        }
    }
    for (size_t i = 0; i < m_transform->EngineChildren().size() && !m_destroyed; ++i) {
        GameObject* child = m_transform->EngineChildren()[i]->gameObject();
        child->ChangeActiveInHierarchy(nowActive && child->m_activeSelf);
    }
}

// Delivers the hooks that AttachComponent holds back when deliverHooks is false, parents before
// children. An inactive branch is skipped and gets its Awake on first activation.
void GameObject::EngineDeliverCreation() {
    if (m_destroyed || !m_activeInHierarchy) return;
    for (size_t i = 0; i < m_components.size() && !m_destroyed; ++i) DeliverAwakeAndEnable(m_components[i].get());
    for (size_t i = 0; i < m_transform->EngineChildren().size() && !m_destroyed; ++i)
        m_transform->EngineChildren()[i]->gameObject()->EngineDeliverCreation();
}

}  // namespace Ink
