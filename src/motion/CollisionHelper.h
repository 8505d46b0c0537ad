#pragma once
#include <cfloat>
#include <vector>

#include "engine/core/Ref.h"

namespace Ink {
class GameObject;
}

namespace TamGameplay {

class CollisionHelper {
public:
    CollisionHelper() = delete;

    /// True when target's collider, at its pose, penetrates the collider of any listed live object
    /// (other than target) whose centre is closer than distance; also true when target has no collider.
    static bool DoesIntersectWithOtherSpawnedObjects(const Ink::GameObject* target,
                                                     const std::vector<Ink::Ref<Ink::GameObject>>& objects,
                                                     float distance = FLT_MAX);
};

}  // namespace TamGameplay
