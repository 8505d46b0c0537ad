/*
 * Registers the upgrade configuration asset type with the engine by name.
 */
#include "economy/UpgradeData.h"

using TamGameplay::UpgradeData;
INK_REGISTER_TYPE_AS(UpgradeData, "UpgradeData");
