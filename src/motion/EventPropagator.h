#pragma once
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"

namespace TamGameplay {

/// An event with one text argument, bound by listeners in code (the engine keeps no bindings in files).
using StringEvent = Ink::CallbackList<void(const std::string&)>;

/// Re-raises a named event for the listeners bound to it.
class EventPropagator : public Ink::Component {
public:
    StringEvent m_event;

    /// Raises m_event with eventName, in subscription order.
    void PropagateEvent(const std::string& eventName) { m_event.Invoke(eventName); }
};

}  // namespace TamGameplay
