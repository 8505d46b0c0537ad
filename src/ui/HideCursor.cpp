/*
 * Hides the cursor again on every update, overriding code that showed it.
 */
#include "ui/HideCursor.h"

#include "engine/input/Input.h"

namespace TamGameplay {

void HideCursor::Update() { Ink::Input::SetCursorVisible(false); }

}  // namespace TamGameplay

using TamGameplay::HideCursor;
INK_REGISTER_TYPE(HideCursor);
