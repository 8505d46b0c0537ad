/*
 * Runs a physics step as a round trip: poses set by game code go into the world, the world
 * simulates, and the resulting poses come back to the transforms. Both directions share the
 * transform's hasChanged flag: the sync consumes it, and the write-back clears it so that its own
 * writes are not taken for moves by game code. Bodies and colliders remember their slots in the
 * lists here, which are reordered on removal. Contacts go out last and are looked up by id, so
 * handlers can change the scene while neither list is being walked.
 */
#include "engine/world/PhysicsSystem.h"

#include <algorithm>
#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/world/Collider.h"
#include "engine/world/Rigidbody.h"

namespace Ink {

namespace {
// Counts the parents above t, which must not be null: a root gives 0, its grandchild 2.
int Depth(const Transform* t) {
    int d = 0;
    for (; t->parent(); t = t->parent()) ++d;
    return d;
}

Pose WorldPose(const Transform* t) { return {t->position(), t->rotation()}; }

// The object that hears about a contact: the body's object when the collider has one.
GameObject* Receiver(Collider* c) {
    if (Rigidbody* rb = c->attachedRigidbody()) return rb->gameObject();
    return c->gameObject();
}

template <class F>
void ForEachLiveComponent(Ref<GameObject> target, F&& call) {
    // Handlers may add, remove or destroy components (or the object): re-check every time.
    for (size_t i = 0;; ++i) {
        // Resolving the Ref and reading the size again on each pass ends the loop when a handler
        // destroys the object or shortens its list.
        GameObject* go = target.Get();
        if (!go || i >= go->Components().size()) return;
        Component* c = go->Components()[i].get();
        if (c->IsAlive() && c->IsActiveAndEnabled()) call(c);
    }
}
}  // namespace

PhysicsSystem& PhysicsSystem::Get() {
    static PhysicsSystem* system = [] {
        auto* s = new PhysicsSystem();
        Engine::AddSystem(s);
        return s;
    }();
    return *system;
}

PhysicsSystem::PhysicsSystem() = default;

uint64_t PhysicsSystem::UserId(const Object* o) {
    ObjectId id = o->GetId();
    // Index in the high half, generation in the low: index 5 with generation 2 packs to 5 × 2^32 +
    // 2 = 21474836482.
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

Object* PhysicsSystem::FromUserId(uint64_t id) {
    return ObjectRegistry::Lookup({static_cast<uint32_t>(id >> 32), static_cast<uint32_t>(id & 0xFFFFFFFFu)});
}

void PhysicsSystem::Register(Rigidbody* body) {
    // A negative level marks a body that is not registered, so a repeated call changes nothing.
    if (body->m_systemLevel >= 0) return;
    size_t depth = size_t(Depth(body->transform()));
    // A first body at depth 2 grows the empty list to three levels; levels 0 and 1 simply stay
    // empty.
    if (m_bodyLevels.size() <= depth) m_bodyLevels.resize(depth + 1);
    body->m_systemLevel = int(depth);
    body->m_systemIndex = m_bodyLevels[depth].size();
    m_bodyLevels[depth].push_back(body);
    ++m_bodyCount;
}

void PhysicsSystem::Unregister(Rigidbody* body) {
    if (body->m_systemLevel < 0) return;
    // The stored level is used, not a fresh depth, so a body reparented since it registered is
    // still found in its list.
    std::vector<Rigidbody*>& level = m_bodyLevels[size_t(body->m_systemLevel)];
    // The last body fills the gap and learns its new slot: removing B from [A, B, C] leaves [A, C]
    // with C at 1. When the body is itself the last, it is assigned to itself and then popped.
    level[body->m_systemIndex] = level.back();
    level[body->m_systemIndex]->m_systemIndex = body->m_systemIndex;
    level.pop_back();
    body->m_systemLevel = -1;
    --m_bodyCount;
}

void PhysicsSystem::Register(Collider* c) {
    if (c->m_systemIndex >= 0) return;
    c->m_systemIndex = int(m_colliders.size());
    m_colliders.push_back(c);
}

void PhysicsSystem::Unregister(Collider* c) {
    if (c->m_systemIndex < 0) return;
    m_colliders[size_t(c->m_systemIndex)] = m_colliders.back();
    m_colliders[size_t(c->m_systemIndex)]->m_systemIndex = c->m_systemIndex;
    m_colliders.pop_back();
    // Cleared last, because the lines above still need the slot, and the moved collider may be c
    // itself.
    c->m_systemIndex = -1;
}

void PhysicsSystem::SyncTransformsToBodies() {
    ForEachBody([this](Rigidbody* rb) {
        // Only collected here: leaving the simulation unregisters the body, which would reorder
        // the level being walked.
        if (!rb->IsAlive()) return m_leavingBodies.push_back(rb);
        Transform* t = rb->transform();
        if (!t->hasChanged) return;
        t->hasChanged = false;
        if (rb->isKinematic()) m_world.MoveKinematic(rb->EngineBody(), WorldPose(t));
        else m_world.SetPose(rb->EngineBody(), WorldPose(t));
    });
    for (Collider* c : m_colliders) {
        if (!c->IsAlive()) {
            m_leavingColliders.push_back(c);
            continue;
        }
        // A collider on its body's own object moves with the body; its transform is the body's.
        if (c->m_onBodyObject) continue;
        Transform* t = c->transform();
        if (!t->hasChanged) continue;
        // Reached by colliders without a body on their own object, whose pose has to be sent
        // separately.
        m_world.SetColliderPose(c->EngineCollider(), c->EnginePose());
        t->hasChanged = false;
    }
    // Bodies first: their colliders then leave as static ones, without a rebuild of the body.
    for (Rigidbody* rb : m_leavingBodies) rb->EngineLeaveSimulation();
    for (Collider* c : m_leavingColliders) c->EngineLeaveSimulation();
    m_leavingBodies.clear();
    m_leavingColliders.clear();
}

void PhysicsSystem::WriteBackBodies() {
    ForEachBody([this](Rigidbody* rb) {
        // Kinematic bodies follow their transforms, not the reverse, and a sleeping body has no
        // new pose to copy.
        if (rb->isKinematic() || m_world.IsSleeping(rb->EngineBody())) return;
        Pose p = m_world.GetPose(rb->EngineBody());
        Transform* t = rb->transform();
        t->SetPositionAndRotation(p.position, p.rotation);
        // This pose came from the world; a flag left set would make the next sync push it straight
        // back.
        t->hasChanged = false;
    });
    // Colliders riding a written-back body keep their offsets; only moves by game code resync.
    for (Collider* c : m_colliders)
        if (Rigidbody* rb = c->m_attachedBody; rb && !c->m_onBodyObject && !rb->isKinematic())
            c->transform()->hasChanged = false;
}

void PhysicsSystem::DeliverEvents() {
    auto deliverContact = [](const ContactEvent& e, bool enter) {
        auto* a = dynamic_cast<Collider*>(FromUserId(e.colliderUserA));
        auto* b = dynamic_cast<Collider*>(FromUserId(e.colliderUserB));
        // If either collider is gone, the event is dropped for both sides.
        if (!a || !b) return;
        Ref<Collider> ra(a), rb(b);
        Ref<GameObject> ga(Receiver(a)), gb(Receiver(b));
        Collision toA{b, b->attachedRigidbody(), gb.Get(), e.point, e.normal, e.relativeVelocity, e.impulse};
        // The second side gets the mirrored view: a normal of (0, 1, 0) in toA is (0, -1, 0) in
        // toB.
        Collision toB{a, a->attachedRigidbody(), ga.Get(), e.point, -e.normal, -e.relativeVelocity, -e.impulse};
        ForEachLiveComponent(ga, [&](Component* c) {
            // toA holds a plain pointer to b, so delivery stops once an earlier handler has
            // destroyed that collider.
            if (!rb) return;
            if (enter) c->OnCollisionEnter(toA);
            else c->OnCollisionExit(toA);
        });
        ForEachLiveComponent(gb, [&](Component* c) {
            if (!ra) return;
            if (enter) c->OnCollisionEnter(toB);
            else c->OnCollisionExit(toB);
        });
    };
    auto deliverTrigger = [](const ContactEvent& e, bool enter) {
        auto* a = dynamic_cast<Collider*>(FromUserId(e.colliderUserA));
        auto* b = dynamic_cast<Collider*>(FromUserId(e.colliderUserB));
        if (!a || !b) return;
        Ref<Collider> ra(a), rb(b);
        Ref<GameObject> ga(Receiver(a)), gb(Receiver(b));
        ForEachLiveComponent(ga, [&](Component* c) {
            if (Collider* other = rb.Get()) enter ? c->OnTriggerEnter(other) : c->OnTriggerExit(other);
        });
        ForEachLiveComponent(gb, [&](Component* c) {
            if (Collider* other = ra.Get()) enter ? c->OnTriggerEnter(other) : c->OnTriggerExit(other);
        });
    };
    // The world's lists hold ids and stay valid while handlers destroy bodies.
    for (const ContactEvent& e : m_world.ContactEnters()) deliverContact(e, true);
    for (const ContactEvent& e : m_world.TriggerEnters()) deliverTrigger(e, true);
    // Exits follow all enters, so a pair present in both lists hears its enter first.
    for (const ContactEvent& e : m_world.ContactExits()) deliverContact(e, false);
    for (const ContactEvent& e : m_world.TriggerExits()) deliverTrigger(e, false);
}

PhysicsSystem::Census PhysicsSystem::CountBodies() const {
    Census c;
    ForEachBody([&c](const Rigidbody* rb) { ++(rb->isKinematic() ? c.kinematic : c.dynamic); });
    for (const Collider* col : m_colliders) {
        // A trigger counts as a trigger even when it has a body; a solid collider with a body is
        // left out, since its body is already counted.
        if (col->isTrigger()) ++c.triggers;
        else if (!col->attachedRigidbody()) ++c.statics;
    }
    return c;
}

void PhysicsSystem::OnFixedStep() {
    // With nothing registered, neither the world nor the two timers advance.
    if (m_bodyCount == 0 && m_colliders.empty()) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point began = Clock::now();
    SyncTransformsToBodies();
    const Clock::time_point stepBegan = Clock::now();
    m_world.Step(Time::fixedDeltaTime());
    const Clock::time_point stepEnded = Clock::now();
    WriteBackBodies();
    DeliverEvents();
    m_stepSeconds += std::chrono::duration<double>(stepEnded - stepBegan).count();
    // Includes the time spent in game code's contact handlers, unlike m_stepSeconds.
    m_fixedStepSeconds += std::chrono::duration<double>(Clock::now() - began).count();
}

void PhysicsSystem::OnReset() {
    // Engine reset frees components without hooks: drop their physics objects here.
    for (Collider* c : m_colliders) m_world.DestroyCollider(c->EngineCollider());
    // Must run before the lists are cleared, as they are the way to reach the engine handles.
    ForEachBody([this](Rigidbody* rb) { m_world.DestroyBody(rb->EngineBody()); });
    m_colliders.clear();
    m_bodyLevels.clear();
    m_bodyCount = 0;
}

}  // namespace Ink
