/*
 * Registers EventPropagator with the type registry; the class is otherwise header-only.
 */
#include "motion/EventPropagator.h"

#include "engine/core/TypeRegistry.h"

namespace TamGameplay {

INK_REGISTER_TYPE(EventPropagator);

}  // namespace TamGameplay
