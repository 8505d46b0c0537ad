#pragma once
// A first-in-first-out pool of reusable copies of a template component's object.
#include <algorithm>
#include <deque>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Ref.h"

namespace TamGameplay {

/// Idle elements wait deactivated under the default parent; GetElement hands out the oldest.
/// A plain object: destroying the pool leaves its elements alone (Clear destroys the idle ones).
template <class T>
class Pool {
public:
    /// Makes initialSize idle copies of templateObject's object under defaultParent (local pose kept).
    Pool(bool dynamicSize, T* templateObject, int initialSize, Ink::Transform* defaultParent)
        : m_template(templateObject), m_dynamicSize(dynamicSize), m_defaultParent(defaultParent) {
        for (int i = 0; i < initialSize; ++i) {
            T* element = MakeCopy();
            if (!element) break;
            element->gameObject()->SetActive(false);
            m_elements.emplace_back(element);
        }
    }

    /// GetElement(default parent, true).
    T* GetElement() { return GetElement(nullptr, true); }
    /// The oldest idle element (a new copy when none is idle and the pool is dynamic), moved under
    /// newParent (none: the default parent) and activated; none when a fixed pool is empty.
    T* GetElement(Ink::Transform* newParent, bool worldPositionStays = true) {
        T* element = nullptr;
        while (!element && !m_elements.empty()) {
            element = m_elements.front().Get();  // elements destroyed while idle are dropped
            m_elements.pop_front();
        }
        if (!element && m_dynamicSize) element = MakeCopy();
        if (!element) return nullptr;
        Ink::Transform* parent = newParent ? newParent : m_defaultParent.Get();
        element->transform()->SetParent(parent, worldPositionStays);
        element->gameObject()->SetActive(true);
        return element;
    }

    /// Puts the element back: under the default parent (world pose kept), queued, deactivated.
    /// An element that is already idle stays queued once, so it is never handed out twice.
    void ReturnElement(T* element) {
        if (!element || !element->IsAlive() || IsIdle(element)) return;
        element->transform()->SetParent(m_defaultParent.Get(), true);
        m_elements.emplace_back(element);
        element->gameObject()->SetActive(false);
    }

    /// Destroys every idle element.
    void Clear() {
        for (auto& ref : m_elements)
            if (T* element = ref.Get()) Ink::Destroy(element->gameObject());
        m_elements.clear();
    }

    /// Number of idle elements still alive.
    int IdleCount() const {
        return static_cast<int>(std::count_if(m_elements.begin(), m_elements.end(), [](const Ink::Ref<T>& r) { return !r.IsNone(); }));
    }

private:
    bool IsIdle(const T* element) const {
        return std::any_of(m_elements.begin(), m_elements.end(), [element](const Ink::Ref<T>& r) { return r.Get() == element; });
    }

    T* MakeCopy() {
        T* original = m_template.Get();
        if (!original) return nullptr;
        const Ink::GameObject* source = original->gameObject();
        auto originals = source->template GetComponents<T>();
        size_t index = static_cast<size_t>(std::find(originals.begin(), originals.end(), original) - originals.begin());
        Ink::GameObject* copy = Ink::Instantiate(source, m_defaultParent.Get(), false);
        if (!copy) return nullptr;
        copy->SetName(source->GetName());
        auto copies = copy->template GetComponents<T>();
        return index < copies.size() ? copies[index] : nullptr;
    }

    std::deque<Ink::Ref<T>> m_elements;
    Ink::Ref<T> m_template;
    bool m_dynamicSize;
    Ink::Ref<Ink::Transform> m_defaultParent;
};

}  // namespace TamGameplay
