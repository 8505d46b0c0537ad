/*
 * Collects analytics events and turns each one sent into a line of JSON. An event either goes
 * straight to Send or waits in the open list under a key until Close takes it out and sends it.
 * Send builds the line and hands it to the installed sink, or to the file sink when there is none.
 */
#include "services/CanopyAnalytics.h"

#include <chrono>

#include <nlohmann/json.hpp>

namespace TamCore {

CanopyAnalytics::CanopyAnalytics() = default;

void CanopyAnalytics::AddEvent(std::unique_ptr<AnalyticsSchema> schema) {
    if (schema) Send(*schema, -1);
}

int CanopyAnalytics::AddEventWithKey(std::unique_ptr<AnalyticsSchema> schema) {
    if (!schema) return -1;
    // The counter only goes up, even when events are closed or discarded: after keys 0 and 1,
    // closing 0 still makes the next key 2.
    int key = m_nextKey++;
    // The list may move its entries as it grows, but the schema stays at its own heap address, so
    // pointers already handed out remain valid.
    m_open.push_back({key, std::move(schema)});
    return key;
}

CanopyAnalytics::AnalyticsSchema* CanopyAnalytics::FindOpen(int key) const {
    for (const auto& open : m_open)
        if (open.key == key) return open.schema.get();
    return nullptr;
}

void CanopyAnalytics::Close(int key) {
    for (auto it = m_open.begin(); it != m_open.end(); ++it) {
        if (it->key != key) continue;
        // Out of the list first: a sink that reaches back into analytics sees a consistent state.
        std::unique_ptr<AnalyticsSchema> schema = std::move(it->schema);
        // Erasing invalidates the iterator, so the loop must end with the return below.
        m_open.erase(it);
        Send(*schema, key);
        return;
    }
}

std::string CanopyAnalytics::EventLine(const AnalyticsSchema& schema, int key) {
    nlohmann::ordered_json line;
    line["event"] = schema.GetEventName();
    line["key"] = key;
    // Stamped when the line is built, so an event held open carries its closing time, not its
    // opening time.
    line["time_ms"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
    // Starts as an object so that an event that writes no parameters gives {} and not null.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    schema.WriteParams(params);
    line["params"] = std::move(params);
    // Texts may hold invalid UTF-8 from game data; replace rather than lose the event.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void CanopyAnalytics::Send(const AnalyticsSchema& schema, int key) {
    std::string line = EventLine(schema, key);
    if (m_sink) m_sink->Write(line);
    else m_fileSink.Write(line);
}

}  // namespace TamCore
