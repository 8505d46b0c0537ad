#pragma once
#include "engine/core/Callback.h"
#include "engine/core/Component.h"

namespace Ink {
class Collider;
}

namespace TamGameplay {

/// Raises m_events with the collider that enters this object's trigger.
class ExecuteOnTrigger : public Ink::Component {
public:
    Ink::CallbackList<void(Ink::Collider*)> m_events;

    /// Raises m_events with the entering collider.
    void OnTriggerEnter(Ink::Collider* other) override { m_events.Invoke(other); }
};

}  // namespace TamGameplay
