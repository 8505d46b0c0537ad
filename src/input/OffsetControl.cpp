/*
 * Registers the offset control and lets it join a press already under way.
 */
#include "input/OffsetControl.h"

#include "engine/core/TypeRegistry.h"

namespace TamGameplay {

INK_REGISTER_TYPE_AS(OffsetControl, "OffsetControl");

void OffsetControl::Start() {
    // Offsets then count from the finger's present position.
    if (Receiver() && TouchArea::IsInputDown()) OnInput(TouchArea::PressType::DOWN);
}

}  // namespace TamGameplay
