/*
 * Registers ExecuteOnTrigger with the type registry; its behaviour is inline.
 */
#include "motion/ExecuteOnTrigger.h"

#include "engine/core/TypeRegistry.h"

namespace TamGameplay {

INK_REGISTER_TYPE(ExecuteOnTrigger);

}  // namespace TamGameplay
