#include "engine/ui/EventTrigger.h"

namespace Ink {

INK_REGISTER_TYPE(EventTrigger);

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type) {
    m_entries.push_back(std::make_unique<Entry>());
    m_entries.back()->eventID = type;
    return *m_entries.back();
}

void EventTrigger::Raise(EventTriggerType type, const PointerEventData& data) const {
    // By index: a callback may add entries while this runs.
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i]->eventID == type) m_entries[i]->callback.Invoke(data);
}

}  // namespace Ink
