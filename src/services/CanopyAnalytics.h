#pragma once
#include <memory>
#include <string>
#include <vector>

#include "services/AnalyticsFileSink.h"
#include "services/AnalyticsSchema.h"
#include "services/GenericEvent.h"

namespace TamCore {

/// Canopy.Analytics: events are added and sent at once, or opened under a key, joined and changed
/// while open, and sent when closed. A sent event becomes one JSON line
/// {"event", "key", "time_ms", "params"} for the sink (analytics.jsonl in the data folder unless
/// another sink is installed). Event pointers handed out stay valid until the event is closed.
/// Main thread only.
class CanopyAnalytics {
public:
    using AnalyticsSchema = Analytics::AnalyticsSchema;

    CanopyAnalytics();

    /// Sends schema at once (key -1).
    void AddEvent(std::unique_ptr<AnalyticsSchema> schema);
    /// Opens schema and returns its key (0 or more; keys are not reused); null gives -1.
    int AddEventWithKey(std::unique_ptr<AnalyticsSchema> schema);
    /// The first open event of type T, or a new T opened now.
    template <class T>
    T* GetOrJoinEvent() {
        for (auto& open : m_open)
            if (T* t = dynamic_cast<T*>(open.schema.get())) return t;
        auto made = std::make_unique<T>();
        T* raw = made.get();
        AddEventWithKey(std::move(made));
        return raw;
    }
    /// The open event under key when it is a T, else null.
    template <class T>
    T* GetOrJoinEventWithKey(int key) {
        return dynamic_cast<T*>(FindOpen(key));
    }
    /// Sends and forgets the open event under key when it is a T; otherwise nothing happens.
    template <class T>
    void CloseEventWithKey(int key) {
        if (dynamic_cast<T*>(FindOpen(key))) Close(key);
    }
    /// The open event under key, or null.
    AnalyticsSchema* FindOpen(int key) const;
    /// Sends and forgets the open event under key; an unknown key does nothing.
    void Close(int key);
    int OpenEventCount() const { return static_cast<int>(m_open.size()); }
    /// Drops every open event unsent (restart of the services, tests).
    void DiscardOpenEvents() { m_open.clear(); }

    /// Routes sent events to sink (not owned); null restores the file sink.
    void SetSink(Analytics::IAnalyticsSink* sink) { m_sink = sink; }
    /// Address of the studio's event collector; empty (the default) means events stay local.
    const std::string& CollectorUrl() const { return m_collectorUrl; }
    void SetCollectorUrl(std::string url) { m_collectorUrl = std::move(url); }

    /// The JSON line an event becomes.
    static std::string EventLine(const AnalyticsSchema& schema, int key);

private:
    struct OpenEvent {
        int key;
        std::unique_ptr<AnalyticsSchema> schema;
    };
    void Send(const AnalyticsSchema& schema, int key);

    std::vector<OpenEvent> m_open;
    int m_nextKey = 0;
    Analytics::AnalyticsFileSink m_fileSink;
    Analytics::IAnalyticsSink* m_sink = nullptr;
    std::string m_collectorUrl;
};

}  // namespace TamCore
