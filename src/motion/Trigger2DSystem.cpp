/*
 * Turns the enter and exit lists of the 2-D trigger space into listener calls on both objects of a
 * pair. Each fixed step makes sure the space has advanced, copies its lists, then delivers enters
 * before exits. Collider ids tracked here tell whether there is 2-D work and what a reset must
 * destroy.
 */
#include "motion/Trigger2DSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/world/PhysicsSystem.h"
#include "motion/Collider2D.h"
#include "motion/ITrigger2DListener.h"

namespace TamGameplay {

Trigger2DSystem& Trigger2DSystem::Get() {
    static Trigger2DSystem* system = [] {
        Ink::PhysicsSystem::Get();  // registered first, so its step runs before ours
        auto* s = new Trigger2DSystem();
        Ink::Engine::AddSystem(s);
        return s;
    }();
    return *system;
}

void Trigger2DSystem::Untrack(Ink::Collider2DId id) {
    // Removes every entry equal to the id; an id that is not tracked changes nothing.
    m_live.erase(std::remove(m_live.begin(), m_live.end(), id), m_live.end());
}

void Trigger2DSystem::OnFixedStep() {
    Ink::PhysicsSystem& physics = Ink::PhysicsSystem::Get();
    Ink::TriggerSpace2D& space = Ink::PhysicsSystem::World().Triggers2D();
    // With no 3-D bodies or colliders the space is stepped here; otherwise it must not be, or it
    // would advance twice in one step.
    if (physics.BodyCount() == 0 && physics.ColliderCount() == 0) {
        if (m_live.empty()) return;
        space.Step();
    }
    // Handlers may add or remove colliders: work on copies of this step's lists.
    const std::vector<Ink::Trigger2DEvent> enters = space.Enters();
    const std::vector<Ink::Trigger2DEvent> exits = space.Exits();
    for (const auto& e : enters) Deliver(e, true);
    for (const auto& e : exits) Deliver(e, false);
}

void Trigger2DSystem::OnReset() {
    Ink::TriggerSpace2D& space = Ink::PhysicsSystem::World().Triggers2D();
    for (Ink::Collider2DId id : m_live) space.Destroy(id);
    m_live.clear();
}

namespace {
void Notify(Ink::Ref<Ink::GameObject> receiver, Ink::Ref<Collider2D> other, bool enter) {
    // Handlers may add, remove or destroy components (or the object): re-check every time.
    for (size_t i = 0;; ++i) {
        Ink::GameObject* go = receiver.Get();
        Collider2D* o = other.Get();
        // The size is read again on each pass because a handler can change the component list, and
        // either object may be gone after any call.
        if (!go || !o || i >= go->Components().size()) return;
        Ink::Component* c = go->Components()[i].get();
        if (!c->IsAlive() || !c->IsActiveAndEnabled()) continue;
        if (auto* listener = dynamic_cast<ITrigger2DListener*>(c)) {
            if (enter) listener->OnTriggerEnter2D(o);
            else listener->OnTriggerExit2D(o);
        }
    }
}
}  // namespace

void Trigger2DSystem::Deliver(const Ink::Trigger2DEvent& e, bool enter) {
    auto* a = dynamic_cast<Collider2D*>(Ink::PhysicsSystem::FromUserId(e.userA));
    auto* b = dynamic_cast<Collider2D*>(Ink::PhysicsSystem::FromUserId(e.userB));
    // If either id no longer yields a Collider2D, neither side is notified.
    if (!a || !b) return;
    // All four references are taken before the first Notify, since its handlers may destroy either
    // object; the raw pointers are not used afterwards.
    Ink::Ref<Collider2D> ra(a), rb(b);
    Ink::Ref<Ink::GameObject> ga(a->gameObject()), gb(b->gameObject());
    Notify(ga, rb, enter);
    Notify(gb, ra, enter);
}

}  // namespace TamGameplay
