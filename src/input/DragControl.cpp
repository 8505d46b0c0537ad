/*
 * Registers the drag control by name; its behaviour comes from PointerControl.
 */
#include "input/DragControl.h"

#include "engine/core/TypeRegistry.h"

namespace TamGameplay {

INK_REGISTER_TYPE_AS(DragControl, "DragControl");

}  // namespace TamGameplay
