#pragma once
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "motion/ITrigger2DListener.h"

namespace TamGameplay {

/// Raises m_events with the 2-D collider that enters this object's 2-D trigger.
class ExecuteOnTrigger2D : public Ink::Component, public ITrigger2DListener {
public:
    Ink::CallbackList<void(Collider2D*)> m_events;

    /// Raises m_events with the entering collider.
    void OnTriggerEnter2D(Collider2D* other) override { m_events.Invoke(other); }
};

}  // namespace TamGameplay
