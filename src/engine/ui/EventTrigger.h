#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiBehaviour.h"

namespace Ink {

enum class EventTriggerType : int32_t { PointerDown = 0, PointerUp = 1 };

/// Forwards the pointer-down and pointer-up of its element to entries that code adds at run time;
/// each entry's callbacks receive the event with the pointer id.
class EventTrigger : public UiBehaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    using PointerCallback = Callback<void(const PointerEventData&)>;
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerDown;
        CallbackList<void(const PointerEventData&)> callback;
    };

    /// Adds an entry for the event type and returns it (owned by the trigger).
    Entry& AddEntry(EventTriggerType type);
    /// Adds a callback to a new entry of that type.
    void AddListener(EventTriggerType type, const PointerCallback& callback) { AddEntry(type).callback += callback; }
    const std::vector<std::unique_ptr<Entry>>& triggers() const { return m_entries; }

    void OnPointerDown(const PointerEventData& data) override { Raise(EventTriggerType::PointerDown, data); }
    void OnPointerUp(const PointerEventData& data) override { Raise(EventTriggerType::PointerUp, data); }

private:
    void Raise(EventTriggerType type, const PointerEventData& data) const;
    std::vector<std::unique_ptr<Entry>> m_entries;
};

}  // namespace Ink
