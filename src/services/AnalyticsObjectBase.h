#pragma once
#include <string>

#include "services/GenericEvent.h"

namespace TamGameplay {

/// An analytics event that one game object keeps open while it collects parameters, then closes
/// (and so sends). Base of the reward and shop analytics objects.
class AnalyticsObjectBase {
public:
    /// Opens a GenericEvent named eventName; its key is kept in m_key.
    explicit AnalyticsObjectBase(std::string eventName);
    virtual ~AnalyticsObjectBase() = default;

    /// The open event, its name set again; null once closed. Valid for the current call.
    TamCore::Analytics::GenericEvent* GetGenericEvent();
    void AddBoolParam(int index, bool value);
    void AddIntParam(int index, int value);
    void AddStringParam(int index, const std::string& value);
    /// Sends the event; later parameter calls do nothing.
    void Close();

    int m_key = -1;
    std::string m_eventName;
};

}  // namespace TamGameplay
