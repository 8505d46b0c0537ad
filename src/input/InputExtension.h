#pragma once
#include "engine/base/Math.h"

class InputExtension {
public:
    InputExtension() = delete;
    /// The pointer position with both coordinates divided by the screen width in pixels: x runs
    /// 0..1 across the screen, y 0..height/width.
    static Ink::Vector2 unescaledMousePosition();
};
