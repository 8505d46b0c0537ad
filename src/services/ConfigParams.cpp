/*
 * Supplies built-in defaults as the shared ConfigParams when no asset was found, and registers the
 * type and its vehicle names.
 */
#include "services/ConfigParams.h"

namespace {

std::unique_ptr<ConfigParams>& Defaults() {
    static std::unique_ptr<ConfigParams> defaults;
    return defaults;
}

const bool s_vehicleNames = Ink::EnumNames<VehicleType>::Register({{"Type1", 0}, {"Type2", 1}});

}  // namespace

void ConfigParams::CreateConfig() {
    if (!Defaults()) {
        Ink::Log::Error("ConfigParams: no asset at 'ConfigParams' or 'Configs/ConfigParams'; the battle runs on the "
                        "built-in defaults (ship assets/Configs/ConfigParams.json)");
        Defaults() = std::make_unique<ConfigParams>();
    }
    SetInstance(Defaults().get());
}

void ConfigParams::ResetInstance() {
    // The shared reference is dropped first, while the defaults it may point to still exist.
    SetInstance(nullptr);
    Defaults().reset();
}

INK_REGISTER_TYPE(ConfigParams);
