#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "economy/UpgradeData.h"
#include "engine/resources/Resources.h"
#include "flow/BaseBehaviour.h"

namespace TamGameplay {

/// Registers a scene's upgrades with the upgrade registry when the scene loads (before any upgrade
/// button's first frame) and configures the registry before its own first frame, which offers
/// the offline earnings. Upgrades already registered (a reloaded scene) are left alone.
class UpgradeRegistrar : public TamCore::BaseBehaviour {
public:
    /// One upgrade: its registry name, configuration asset and level for a first start.
    struct Entry {
        std::string m_name;
        Ink::AssetRef<UpgradeData> m_data;
        int32_t m_defaultLevel = 0;
        bool m_offlineEarnings = false;

        template <class B>
        static void Reflect(B& b) {
            b.Field("m_name", &Entry::m_name)
                .Field("m_data", &Entry::m_data)
                .Field("m_defaultLevel", &Entry::m_defaultLevel)
                .Field("m_offlineEarnings", &Entry::m_offlineEarnings);
        }
    };

    void Awake() override;
    void Start() override;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_upgrades", &UpgradeRegistrar::m_upgrades);
    }

    std::vector<Entry> m_upgrades;

private:
    bool m_registeredAny = false;
};

}  // namespace TamGameplay
