/*
 * Keeps named 64-bit amounts in memory and mirrors them to the settings store. Reads and changes
 * of an amount start in Lookup, which refuses unregistered ids; changes then go through Store.
 * RegisterResource must run first for an id, because it loads the stored amount that later calls
 * work on.
 */
#include "economy/ResourcesManager.h"

#include <cassert>

#include "economy/AmountMath.h"
#include "engine/base/Log.h"
#include "services/PlayerPrefsExtension.h"

namespace TamGameplay {

// Writes value only on success, so a caller's initial 0 survives a miss; that is how GetResource
// returns 0.
bool ResourcesManager::Lookup(const std::string& resourceId, const char* operation, int64_t& value) const {
    auto it = m_resourcesValues.find(resourceId);
    if (it != m_resourcesValues.end()) {
        value = it->second;
        return true;
    }
    Ink::Log::Error(std::string("ResourcesManager.") + operation + ": unknown resource '" + resourceId +
                    "'; call RegisterResource first");
    assert(!"unknown resource id; call RegisterResource first");
    return false;
}

// Call only after a successful Lookup, since the map assignment would create a missing id. The
// event comes last, so a listener calling GetResource reads the new value.
void ResourcesManager::Store(const std::string& resourceId, int64_t value) {
    PlayerPrefsExtension::SetLong(PREFS_RESOURCE + resourceId, value);
    m_resourcesValues[resourceId] = value;
    SendResourceValueChanged(resourceId, value);
}

void ResourcesManager::RegisterResource(const std::string& resourceId) {
    if (m_resourcesValues.count(resourceId)) {
        Ink::Log::Error("ResourcesManager.RegisterResource: '" + resourceId + "' is already registered; register it once");
        assert(!"resource registered twice; register each id once");
        return;
    }
    const int64_t value = PlayerPrefsExtension::GetLong(PREFS_RESOURCE + resourceId, 0);
    m_resourcesValues.emplace(resourceId, value);
    SendResourceValueChanged(resourceId, value);
}

int64_t ResourcesManager::GetResource(const std::string& resourceId) const {
    int64_t value = 0;
    Lookup(resourceId, "GetResource", value);
    return value;
}

void ResourcesManager::Add(const std::string& resourceId, int64_t value) {
    int64_t current = 0;
    if (Lookup(resourceId, "Add", current)) Store(resourceId, AmountMath::Add(current, value));
}

// The looked-up amount is not needed; the lookup only proves the id is registered.
void ResourcesManager::OverrideValue(const std::string& resourceId, int64_t newValue) {
    int64_t current = 0;
    if (Lookup(resourceId, "OverrideValue", current)) Store(resourceId, newValue);
}

bool ResourcesManager::Purchase(const std::string& resourceId, int64_t cost) {
    int64_t current = 0;
    // A cost equal to the amount passes: 50 out of 50 leaves 0, while 51 is refused before
    // anything is stored.
    if (!Lookup(resourceId, "Purchase", current) || current < cost) return false;
    Store(resourceId, AmountMath::Sub(current, cost));
    return true;
}

bool ResourcesManager::CanAfford(const std::string& resourceId, int64_t cost) const {
    int64_t current = 0;
    return Lookup(resourceId, "CanAfford", current) && current >= cost;
}

void ResourcesManager::SendResourceValueChanged(const std::string& resource, int64_t newValue) {
    if (ResourceValueChanged.Count() > 0) ResourceValueChanged.Raise(resource, newValue);
}

}  // namespace TamGameplay

using TamGameplay::ResourcesManager;
INK_REGISTER_TYPE_AS(ResourcesManager, "ResourcesManager");
