#pragma once
#include "engine/core/Callback.h"
#include "engine/core/Component.h"

/// The capture scene's one completion event, raised by a sequence or animation signal at the end
/// of a recording.
class CPICompletedEvent : public Ink::Component {
public:
    static inline Ink::CallbackList<void()> CPILevelComplete;

    /// Raises CPILevelComplete when it has subscribers.
    static void SendLevelCompleteEvent();
    /// The same, for authors to bind to a sequence's or animation's signal.
    void TriggerCompleteEvent() { SendLevelCompleteEvent(); }
};
