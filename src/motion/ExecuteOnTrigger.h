#pragma once
#include "engine/core/Component.h"
#include "motion/BoundEvent.h"

namespace Ink {
class Collider;
}

namespace TamGameplay {

/// Raises m_events with the collider that enters this object's trigger.
class ExecuteOnTrigger : public Ink::Component {
public:
    BoundEvent<Ink::Collider*> m_events;  // bindable in scene data

    /// Raises m_events with the entering collider.
    void OnTriggerEnter(Ink::Collider* other) override { m_events.Invoke(other); }

    template <class B>
    static void Reflect(B& b) { b.Field("m_events", &ExecuteOnTrigger::m_events); }
};

}  // namespace TamGameplay
