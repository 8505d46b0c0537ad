/*
 * Turns pointer clicks and presses from code into one guarded call of m_onClick.
 */
#include "engine/ui/Button.h"

namespace Ink {

INK_REGISTER_TYPE(Button);

void Button::OnPointerClick(const PointerEventData&) { Press(); }

bool Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    m_onClick.Invoke();
    return true;
}

}  // namespace Ink
