#pragma once

namespace Ink {
class GameObject;
}

namespace TamAudio {

/// The UI control the primary pointer pressed this frame: the current selection, when the
/// pointer went down this frame and the selection is a selectable control not tagged
/// excludedTag; otherwise null. Valid for the current call.
Ink::GameObject* PressedControl(const char* excludedTag);

}  // namespace TamAudio
