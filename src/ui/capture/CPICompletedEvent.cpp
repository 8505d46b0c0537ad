/*
 * Passes a completion signal bound in data to the static list that other components subscribe to.
 */
#include "ui/capture/CPICompletedEvent.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/AuthorEvent.h"

INK_REGISTER_TYPE(CPICompletedEvent);
INK_REGISTER_METHOD(CPICompletedEvent, TriggerCompleteEvent);

void CPICompletedEvent::SendLevelCompleteEvent() {
    if (!CPILevelComplete.Empty()) CPILevelComplete.Invoke();
}
