/*
 * Turns the contact points Bullet holds after a step into enter and exit events for pairs of
 * colliders. Update gathers the points with Collect, reduces them to one candidate per pair with
 * MergeDuplicates, then compares them with the pairs that were touching before. Both lists are
 * sorted by pair key, which lets a single walk find what began, stayed or ended. The event lists
 * hold the results of the latest Update only.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>

namespace Ink::PhysicsDetail {
namespace {

// Linear velocity plus spin times arm, from the values saved before the step, so an event shows
// the speed of impact and not what the solver left. Spin (0, 0, 2) with arm (1, 0, 0) adds (0, 2,
// 0). A null body counts as standing still.
btVector3 VelocityAt(const BodyRecord* body, const btVector3& point) {
    if (!body) return {0, 0, 0};
    btVector3 arm = point - body->body->getWorldTransform().getOrigin();
    return body->velocityBeforeStep + body->angularBeforeStep.cross(arm);
}

}  // namespace

void ContactTracker::Collect(const PhysicsWorld::Impl& world) {
    m_candidates.clear();
    const btCollisionDispatcher& dispatcher = world.m_dispatcher;
    int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        int points = manifold->getNumContacts();
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = manifold->getContactPoint(p);
            int a = world.ResolveCollider(manifold->getBody0(), pt.m_index0);
            int b = world.ResolveCollider(manifold->getBody1(), pt.m_index1);
            if (a == NO_SLOT || b == NO_SLOT || a == b) continue;
            bool swap = a > b;
            // The lower slot goes in the high half, so a pair gets the same key whichever way
            // round Bullet reports it: slots 7 and 3 both ways give 3 << 32 | 7.
            uint64_t key = swap ? (uint64_t(b) << 32 | uint32_t(a)) : (uint64_t(a) << 32 | uint32_t(b));
            // Bullet's normal points from its second body towards its first. Flipping it along
            // with the slots makes it point towards the lower slot, which Emit reports as collider
            // A.
            btVector3 normal = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
            btVector3 point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5);
            float distance = pt.getDistance();
            // Neighbouring points often belong to the same pair and are folded together at once.
            // Impulses add up, while point and normal come from the deepest contact, the one with
            // the smallest distance.
            if (!m_candidates.empty() && m_candidates.back().key == key) {
                Candidate& c = m_candidates.back();
                c.impulse += pt.getAppliedImpulse();
                if (distance < c.distance) {
                    c.distance = distance;
                    c.point = point;
                    c.normal = normal;
                }
                continue;
            }
            m_candidates.push_back({key, uint32_t(m_candidates.size()), distance, point, normal, pt.getAppliedImpulse()});
        }
    }
}

// The same pair can also turn up in separate places in the list. Sorting brings those together,
// and order breaks ties because std::sort is not stable; with equal distances the point collected
// first wins.
void ContactTracker::MergeDuplicates() {
    std::sort(m_candidates.begin(), m_candidates.end(), [](const Candidate& x, const Candidate& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });
    size_t out = 0;
    for (size_t i = 0; i < m_candidates.size(); ++i) {
        if (out > 0 && m_candidates[out - 1].key == m_candidates[i].key) {
            Candidate& c = m_candidates[out - 1];
            c.impulse += m_candidates[i].impulse;
            if (m_candidates[i].distance < c.distance) {
                c.distance = m_candidates[i].distance;
                c.point = m_candidates[i].point;
                c.normal = m_candidates[i].normal;
            }
        } else {
            m_candidates[out++] = m_candidates[i];
        }
    }
    m_candidates.resize(out);
}

// Exits pass a null contact, so their point, normal, velocity and impulse keep the defaults. If
// either collider is a trigger, the event goes to the trigger lists and an enter carries only the
// point. Bodies that are not movable are reported with an empty id and user value 0.
void ContactTracker::Emit(const PhysicsWorld::Impl& world, uint64_t key, const Candidate* contact, bool enter) {
    int a = int(key >> 32), b = int(uint32_t(key));
    const ColliderRecord& ca = world.m_colliders[size_t(a)];
    const ColliderRecord& cb = world.m_colliders[size_t(b)];
    const BodyRecord* ba = world.IsMovable(ca.body) ? &world.m_bodies[size_t(ca.body)] : nullptr;
    const BodyRecord* bb = world.IsMovable(cb.body) ? &world.m_bodies[size_t(cb.body)] : nullptr;
    ContactEvent e;
    e.colliderA = world.ColliderIdOf(a);
    e.colliderB = world.ColliderIdOf(b);
    e.bodyA = ba ? world.BodyIdOf(ca.body) : BodyId{};
    e.bodyB = bb ? world.BodyIdOf(cb.body) : BodyId{};
    e.colliderUserA = ca.userId;
    e.colliderUserB = cb.userId;
    e.bodyUserA = ba ? ba->userId : 0;
    e.bodyUserB = bb ? bb->userId : 0;
    bool trigger = ca.trigger || cb.trigger;
    if (contact) {
        e.point = FromBt(contact->point);
        if (!trigger) {
            e.normal = FromBt(contact->normal);
            // Velocity of A as seen from B. The impulse below is the summed push along the normal,
            // and so the push on A.
            e.relativeVelocity = FromBt(VelocityAt(ba, contact->point) - VelocityAt(bb, contact->point));
            e.impulse = FromBt(contact->normal * contact->impulse);
        }
    }
    auto& list = trigger ? (enter ? m_triggerEnters : m_triggerExits) : (enter ? m_contactEnters : m_contactExits);
    list.push_back(e);
}

void ContactTracker::Update(const PhysicsWorld::Impl& world) {
    m_contactEnters.clear();
    m_contactExits.clear();
    m_triggerEnters.clear();
    m_triggerExits.clear();
    Collect(world);
    MergeDuplicates();
    m_next.clear();
    size_t t = 0, c = 0;
    // With keys 5 and 9 touching and candidates 9 and 12, 5 exits, 9 stays without an event, and
    // 12 enters if it really touches.
    while (t < m_touching.size() || c < m_candidates.size()) {
        if (c == m_candidates.size() || (t < m_touching.size() && m_touching[t] < m_candidates[c].key)) {
            Emit(world, m_touching[t++], nullptr, false);
        } else if (t == m_touching.size() || m_candidates[c].key < m_touching[t]) {
            const Candidate& cand = m_candidates[c++];
            // A speculative point the solver pushed on is a real touch: the impact step, not one later.
            if (cand.distance <= 0.f || cand.impulse > 0.f) {
                m_next.push_back(cand.key);
                Emit(world, cand.key, &cand, true);
            }
        } else {
            // A pair that already touches stays as long as Bullet reports any point for it, even
            // across a small gap. Requiring real contact here would make a resting body flicker
            // between exit and enter.
            m_next.push_back(m_touching[t++]);
            ++c;
        }
    }
    // Keys were added in ascending order, so the new list is already sorted for the next walk.
    m_touching.swap(m_next);
}

// Forgets the collider's pairs without sending exits. Emit looks records up by slot, so a key left
// behind would later be read against whatever the slot then holds. Erasing keeps the remaining
// keys sorted.
void ContactTracker::Purge(uint32_t colliderSlot) {
    std::erase_if(m_touching, [colliderSlot](uint64_t key) {
        return uint32_t(key >> 32) == colliderSlot || uint32_t(key) == colliderSlot;
    });
}

}  // namespace Ink::PhysicsDetail
