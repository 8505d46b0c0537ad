/*
 * Starts the input frame in the engine's input phase and clears input on reset; registered on
 * first use.
 */
#include "engine/world/InputSystem.h"

#include "engine/input/Input.h"

namespace Ink {

InputSystem& InputSystem::Get() {
    static InputSystem* system = [] {
        auto* s = new InputSystem();
        Engine::AddSystem(s);
        return s;
    }();
    return *system;
}

void InputSystem::OnInput() { Input::BeginFrame(); }

void InputSystem::OnReset() { Input::Reset(); }

}  // namespace Ink
