/*
 * Registers the customisation item asset with the engine by name.
 */
#include "rewards/ObjectCustomisationItemData.h"

using TamGameplay::ObjectCustomisationItemData;
INK_REGISTER_TYPE_AS(ObjectCustomisationItemData, "ObjectCustomisationItemData");
