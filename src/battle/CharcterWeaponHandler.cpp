/*
 * Registers the weapon base type with the engine; its methods are empty virtuals.
 */
#include "battle/CharcterWeaponHandler.h"

INK_REGISTER_TYPE(CharcterWeaponHandler);
