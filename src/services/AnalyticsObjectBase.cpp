/*
 * Holds an open analytics event by key instead of by pointer. The constructor hands the event over
 * to Canopy's analytics, each parameter call looks it up again through m_key, and Close ends it
 * with the same key.
 */
#include "services/AnalyticsObjectBase.h"

#include "services/Canopy.h"

namespace TamGameplay {

using TamCore::Canopy;
using TamCore::Analytics::GenericEvent;

AnalyticsObjectBase::AnalyticsObjectBase(std::string eventName) : m_eventName(std::move(eventName)) {
    auto event = std::make_unique<GenericEvent>();
    // The name must be set before the move below, which leaves event null.
    event->SetEventName(m_eventName);
    m_key = Canopy::Analytics().AddEventWithKey(std::move(event));
}

GenericEvent* AnalyticsObjectBase::GetGenericEvent() {
    GenericEvent* event = Canopy::Analytics().GetOrJoinEventWithKey<GenericEvent>(m_key);
    if (event) event->SetEventName(m_eventName);
    return event;
}

void AnalyticsObjectBase::AddBoolParam(int index, bool value) {
    if (GenericEvent* e = GetGenericEvent()) e->SetBoolParam(index, value);
}

void AnalyticsObjectBase::AddIntParam(int index, int value) {
    if (GenericEvent* e = GetGenericEvent()) e->SetIntParam(index, value);
}

void AnalyticsObjectBase::AddStringParam(int index, const std::string& value) {
    if (GenericEvent* e = GetGenericEvent()) e->SetStringParam(index, value);
}

void AnalyticsObjectBase::Close() { Canopy::Analytics().CloseEventWithKey<GenericEvent>(m_key); }

}  // namespace TamGameplay
