/*
 * Registers the BattleSoundList asset type under the name "BattleSoundList".
 */
#include "battle/BattleSoundList.h"

INK_REGISTER_TYPE_AS(BattleSoundList, "BattleSoundList");
