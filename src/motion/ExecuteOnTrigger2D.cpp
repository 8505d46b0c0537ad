/*
 * Registers ExecuteOnTrigger2D with the type registry; its behaviour is inline.
 */
#include "motion/ExecuteOnTrigger2D.h"

#include "engine/core/TypeRegistry.h"

namespace TamGameplay {

INK_REGISTER_TYPE(ExecuteOnTrigger2D);

}  // namespace TamGameplay
