/*
 * Scales the pointer by the screen width; without a width it stays in pixels.
 */
#include "input/InputExtension.h"

#include "engine/input/Input.h"
#include "engine/world/RenderSystem.h"

Ink::Vector2 InputExtension::unescaledMousePosition() {
    const int width = Ink::RenderSystem::Get().ScreenWidth();
    return Ink::Input::MousePosition() / static_cast<float>(width > 0 ? width : 1);
}
