/*
 * Registers the type and its Apply method with the engine by name.
 */
#include "ui/NoIAPS.h"

#include "engine/ui/AuthorEvent.h"

using TamGameplay::NoIAPS;
INK_REGISTER_TYPE(NoIAPS);
INK_REGISTER_METHOD(NoIAPS, Apply);
