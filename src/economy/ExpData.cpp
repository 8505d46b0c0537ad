/*
 * Registers the XP table asset under the name "ExpData".
 */
#include "economy/ExpData.h"

using TamGameplay::ExpData;
INK_REGISTER_TYPE_AS(ExpData, "ExpData");
