#pragma once
#include "engine/core/Component.h"
#include "motion/BoundEvent.h"
#include "motion/ITrigger2DListener.h"

namespace TamGameplay {

/// Raises m_events with the 2-D collider that enters this object's 2-D trigger.
class ExecuteOnTrigger2D : public Ink::Component, public ITrigger2DListener {
public:
    BoundEvent<Collider2D*> m_events;  // bindable in scene data

    /// Raises m_events with the entering collider.
    void OnTriggerEnter2D(Collider2D* other) override { m_events.Invoke(other); }

    template <class B>
    static void Reflect(B& b) { b.Field("m_events", &ExecuteOnTrigger2D::m_events); }
};

}  // namespace TamGameplay
