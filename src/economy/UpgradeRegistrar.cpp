/*
 * Awake passes each entry that is not yet registered and has data to the shared manager, and Start
 * configures that manager only if Awake added something, so registration comes before
 * configuration.
 */
#include "economy/UpgradeRegistrar.h"

#include "economy/UpgradeManager.h"
#include "engine/base/Log.h"

namespace TamGameplay {

INK_REGISTER_TYPE_AS(UpgradeRegistrar, "UpgradeRegistrar");

void UpgradeRegistrar::Awake() {
    UpgradeManager* upgrades = UpgradeManager::Instance();
    if (!upgrades) return;
    for (const Entry& entry : m_upgrades) {
        if (upgrades->IsRegistered(entry.m_name)) continue;
        UpgradeData* data = entry.m_data.Get();
        if (!data) {
            Ink::Log::Error("UpgradeRegistrar: upgrade '" + entry.m_name + "' has no readable data at '" +
                            entry.m_data.path + "'; fix m_data");
            continue;
        }
        if (entry.m_offlineEarnings) upgrades->RegisterOfflineEarnings(entry.m_name, data, entry.m_defaultLevel);
        else upgrades->Register(entry.m_name, data, entry.m_defaultLevel);
        m_registeredAny = true;
    }
}

void UpgradeRegistrar::Start() {
    // The flag stays false when a reloaded scene finds all its names registered, which keeps this
    // component from running Configure again.
    if (!m_registeredAny) return;
    if (UpgradeManager* upgrades = UpgradeManager::Instance()) upgrades->Configure();
}

}  // namespace TamGameplay
