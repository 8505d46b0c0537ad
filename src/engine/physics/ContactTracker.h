#pragma once
// Turns Bullet's persistent manifolds into enter and exit events per collider pair. A pair enters
// when one of its points penetrates or carries solver impulse, and stays until its manifolds hold
// no points, so resting contacts that hover around zero distance do not flicker.
#include "engine/physics/PhysicsWorld.h"

#include <LinearMath/btVector3.h>

#include <vector>

namespace Ink::PhysicsDetail {

class ContactTracker {
public:
    /// Reads the dispatcher's manifolds after a step and replaces the four event lists.
    void Update(const PhysicsWorld::Impl& world);
    /// Forgets every pair of the collider slot without an exit event (destroyed, disabled, retyped).
    void Purge(uint32_t colliderSlot);

    const std::vector<ContactEvent>& ContactEnters() const { return m_contactEnters; }
    const std::vector<ContactEvent>& ContactExits() const { return m_contactExits; }
    const std::vector<ContactEvent>& TriggerEnters() const { return m_triggerEnters; }
    const std::vector<ContactEvent>& TriggerExits() const { return m_triggerExits; }

private:
    struct Candidate {
        uint64_t key;     // lower collider slot << 32 | higher slot
        uint32_t order;   // collection order, so sorting is fully determined
        float distance;   // deepest (most negative) point of the pair
        btVector3 point;
        btVector3 normal; // from the higher slot's collider towards the lower one's
        float impulse;
    };

    void Collect(const PhysicsWorld::Impl& world);
    void MergeDuplicates();
    void Emit(const PhysicsWorld::Impl& world, uint64_t key, const Candidate* contact, bool enter);

    std::vector<Candidate> m_candidates;
    std::vector<uint64_t> m_touching, m_next;  // sorted pair keys
    std::vector<ContactEvent> m_contactEnters, m_contactExits, m_triggerEnters, m_triggerExits;
};

}  // namespace Ink::PhysicsDetail
