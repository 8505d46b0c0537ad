/*
 * Tests whether an object's collider overlaps those of other listed objects. Cheap checks on
 * liveness, identity and distance come first, so the penetration test runs only for the candidates
 * left, and the first hit ends the search.
 */
#include "motion/CollisionHelper.h"

#include "engine/core/GameObject.h"
#include "engine/world/Collider.h"
#include "engine/world/Physics.h"

namespace TamGameplay {

bool CollisionHelper::DoesIntersectWithOtherSpawnedObjects(const Ink::GameObject* target,
                                                           const std::vector<Ink::Ref<Ink::GameObject>>& objects,
                                                           float distance) {
    if (!target) return false;
    const Ink::Collider* own = target->GetComponent<Ink::Collider>();
    // Without a collider there is nothing to test, and the answer is the cautious one: occupied.
    if (!own) return true;
    const Ink::Transform* t = target->transform();
    const Ink::Vector3 position = t->position();
    for (const auto& ref : objects) {
        const Ink::GameObject* other = ref.Get();
        // The target may be in the list itself and would otherwise be tested against its own
        // collider.
        if (!other || other == target) continue;
        const Ink::Transform* o = other->transform();
        // Distance runs between object positions, not surfaces, and an object exactly at the limit
        // is skipped, whatever its size.
        if (!(Ink::Vec::Distance(o->position(), position) < distance)) continue;
        const Ink::Collider* collider = other->GetComponent<Ink::Collider>();
        if (!collider) continue;
        // Our mesh colliders are always convex hulls, so every collider can be tested.
        Ink::Vector3 direction;
        // ComputePenetration fills direction and depth, but only its yes or no is used.
        float depth = 0.f;
        if (Ink::Physics::ComputePenetration(own, position, t->rotation(), collider, o->position(), o->rotation(),
                                             direction, depth))
            return true;
    }
    return false;
}

}  // namespace TamGameplay
