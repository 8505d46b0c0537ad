/*
 * Keeps the pressed flag from pointer events and derives the tint from it, the control's own flag
 * and the canvas groups above.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace Ink {

bool Selectable::IsInteractable() const { return m_interactable && GroupsAllowInteraction(); }

bool Selectable::GroupsAllowInteraction() const {
    for (const Transform* t = transform(); t; t = t->parent()) {
        const CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>();
        // A disabled group counts as absent, so its ignoreParentGroups does not end the walk
        // either.
        if (!g || !g->IsEnabled()) continue;
        if (!g->interactable()) return false;
        if (g->ignoreParentGroups()) break;
    }
    return true;
}

Color Selectable::StateTint(bool groupsAllow) const {
    if (!m_interactable || !groupsAllow) return m_colors.disabledColor;
    return m_pressed ? m_colors.pressedColor : m_colors.normalColor;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) m_pressed = true;
}

// Unconditional, so a control that stopped being interactable while pressed is still released.
void Selectable::OnPointerUp(const PointerEventData&) { m_pressed = false; }

}  // namespace Ink
