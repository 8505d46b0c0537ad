/*
 * Registers the shop category asset with the engine by name.
 */
#include "rewards/ObjectCustomisationCategoryData.h"

using TamGameplay::ObjectCustomisationCategoryData;
INK_REGISTER_TYPE_AS(ObjectCustomisationCategoryData, "ObjectCustomisationCategoryData");
