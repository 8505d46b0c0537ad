#pragma once
#include "engine/core/GameObject.h"

namespace TamGameplay {

/// The object's own component of type T, else the first one found on its ancestors (nearest
/// first), else none. Inactive ancestors count.
template <class T>
T* GetComponentInSelfOrFirstParent(const Ink::GameObject* object) {
    if (!object) return nullptr;
    for (const Ink::Transform* t = object->transform(); t; t = t->parent())
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace TamGameplay
