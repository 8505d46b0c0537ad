/*
 * Registers the CharacterData type and the text names of CharcterType.
 */
#include "battle/CharacterData.h"

INK_REGISTER_TYPE(CharacterData);

static const bool s_crewTypeNames = Ink::EnumNames<CharcterType>::Register({{"Archer", 0}, {"Sword", 1}});
