#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Callback.h"
#include "flow/GameplayEvents.h"
#include "flow/MonoSingleton.h"

namespace TamGameplay {

/// Named 64-bit counters (resources) that can be earned, spent and overwritten. Each lives in the
/// local settings store under "Resource_" + id as decimal text, reaches the device with the
/// store's next save, and every change is broadcast. Ids must be registered before use: an
/// unknown id asserts in debug builds and, in release, logs an error and changes nothing.
class ResourcesManager : public TamCore::Utils::MonoSingleton<ResourcesManager> {
public:
    using StringLongDelegate = Ink::Callback<void(const std::string&, int64_t)>;

    static constexpr const char* PREFS_RESOURCE = "Resource_";

    /// A resource changed: its id and new value.
    static inline EventList<void(const std::string&, int64_t), ResourcesManager> ResourceValueChanged;

    /// Reads the stored value (default 0) and broadcasts it; registering an id twice is an error.
    void RegisterResource(const std::string& resourceId);
    /// The value; 0 for an unknown id.
    int64_t GetResource(const std::string& resourceId) const;
    /// Adds value (may be negative), pinned to the int64 range; stores and broadcasts.
    void Add(const std::string& resourceId, int64_t value);
    /// Replaces the value; stores and broadcasts.
    void OverrideValue(const std::string& resourceId, int64_t newValue);
    /// Pays cost when the value covers it; false, with nothing changed, otherwise.
    bool Purchase(const std::string& resourceId, int64_t cost);
    /// True when the value is at least cost.
    bool CanAfford(const std::string& resourceId, int64_t cost) const;
    /// Raises ResourceValueChanged when anybody listens.
    static void SendResourceValueChanged(const std::string& resource, int64_t newValue);

protected:
    void Init() override {}

private:
    /// The registered value in value; false (one error line) for an unknown id.
    bool Lookup(const std::string& resourceId, const char* operation, int64_t& value) const;
    void Store(const std::string& resourceId, int64_t value);

    std::map<std::string, int64_t> m_resourcesValues;
};

}  // namespace TamGameplay
