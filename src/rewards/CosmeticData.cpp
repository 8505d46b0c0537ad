/*
 * Registers both cosmetic asset types with the engine, each under a fixed string name.
 */
#include "rewards/CosmeticData.h"

#include "rewards/CosmeticDataPurchasable.h"

using TamGameplay::CosmeticData;
using TamGameplay::CosmeticDataPurchasable;
INK_REGISTER_TYPE_AS(CosmeticData, "CosmeticData");
INK_REGISTER_TYPE_AS(CosmeticDataPurchasable, "CosmeticDataPurchasable");
