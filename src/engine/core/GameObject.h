#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Ink {

class Scene;

/// A scene object: name, tag, layer, active flag, a transform and components. Owned by its
/// scene (roots) or its parent (children); refer to it through Ref<GameObject>.
class GameObject : public Object {
public:
    /// Creates an object at the root of the active scene (or the given one), active.
    static GameObject* Create(const std::string& name, Scene* scene = nullptr);

    ~GameObject() override;

    Transform* transform() const { return m_transform; }
    Transform* GetTransform() const { return m_transform; }
    Scene* GetScene() const;

    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    /// Tells the object's components at once (colliders move to the new layer).
    void SetLayer(int layer);

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    /// Changes the own active flag; delivers activation or deactivation hooks below this object.
    void SetActive(bool active);
    bool IsDestroyed() const { return m_destroyed; }

    /// Adds a component; its Awake (and OnEnable) run inside this call when the object is
    /// active in the hierarchy, otherwise at the first activation.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    /// Adds a component created elsewhere (loader); same hooks as AddComponent.
    Component* AttachComponent(std::unique_ptr<Component> component, bool deliverHooks = true);

    /// First live component that is a T (class, base class or interface), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (!c->State().destroyed)
                if (T* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (!c->State().destroyed)
                if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Depth first from this object; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// This object first, then up the parents.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }
    /// Changes whenever a component is added or removed: caches of a lookup hold while it is the same.
    uint32_t ComponentsVersion() const { return m_componentsVersion; }

    /// Engine bookkeeping; not for game code.
    void EngineSetDestroyed();
    /// Takes the component out of this object; its memory goes to the caller.
    std::unique_ptr<Component> EngineReleaseComponent(Component* component);
    void EngineRefreshActive(bool parentActive);
    void EngineDeliverCreation();
    void EngineSetSceneRoot(Scene* scene) { m_rootScene = scene; }
    Scene* EngineRootScene() const { return m_rootScene; }
    void EngineSetActiveSilently(bool activeSelf, bool activeInHierarchy) {
        m_activeSelf = activeSelf;
        m_activeInHierarchy = activeInHierarchy;
    }

private:
    explicit GameObject(const std::string& name);
    friend class Transform;
    friend class Engine;
    void ChangeActiveInHierarchy(bool nowActive);
    template <class T>
    static void CollectInChildren(const GameObject* go, bool includeInactive, std::vector<T*>& out, bool firstOnly);

    Transform* m_transform = nullptr;  // owned as m_components[0]
    std::vector<std::unique_ptr<Component>> m_components;
    uint32_t m_componentsVersion = 0;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyed = false;
    Scene* m_rootScene = nullptr;  // set for roots; children take their root's scene
};

template <class T>
void GameObject::CollectInChildren(const GameObject* go, bool includeInactive, std::vector<T*>& out, bool firstOnly) {
    if (go->m_destroyed || (!includeInactive && !go->m_activeInHierarchy)) return;
    for (auto& c : go->m_components) {
        if (c->State().destroyed) continue;
        if (T* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (int i = 0; i < go->m_transform->childCount(); ++i) {
        CollectInChildren(go->m_transform->GetChild(i)->gameObject(), includeInactive, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(this, includeInactive, out, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(this, includeInactive, out, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = m_transform; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const { return m_gameObject->GetComponent<T>(); }

}  // namespace Ink
