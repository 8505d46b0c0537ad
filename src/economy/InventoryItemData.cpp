/*
 * Registers the InventoryItemData asset type with the engine under its name.
 */
#include "economy/InventoryItemData.h"

using TamGameplay::InventoryItemData;
INK_REGISTER_TYPE_AS(InventoryItemData, "InventoryItemData");
