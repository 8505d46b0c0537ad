#pragma once
#include <string>

#include "engine/core/Component.h"
#include "motion/BoundEvent.h"

namespace TamGameplay {

/// An event with one text argument, bound in scene data or by listeners in code.
using StringEvent = BoundEvent<const std::string&>;

/// Re-raises a named event for the listeners bound to it.
class EventPropagator : public Ink::Component {
public:
    StringEvent m_event;

    /// Raises m_event with eventName: the data-bound calls, then the code listeners.
    void PropagateEvent(const std::string& eventName) { m_event.Invoke(eventName); }

    template <class B>
    static void Reflect(B& b) { b.Field("m_event", &EventPropagator::m_event); }
};

}  // namespace TamGameplay
