/*
 * Combines this frame's pointer press with the UI's current selection, testing the press first so
 * other frames return early.
 */
#include "audio/PressedControl.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace TamAudio {

Ink::GameObject* PressedControl(const char* excludedTag) {
    if (!Ink::Input::GetMouseButtonDown(0)) return nullptr;
    Ink::GameObject* selected = Ink::UiSystem::Get().currentSelectedGameObject();
    // Null is ruled out before the component and tag are read, so the order matters.
    if (!selected || !selected->GetComponent<Ink::Selectable>() || selected->CompareTag(excludedTag)) return nullptr;
    return selected;
}

}  // namespace TamAudio
