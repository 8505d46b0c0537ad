/*
 * Measures pointer distances in screen widths, so the controls' limits do not depend on
 * resolution.
 */
#include "input/ControlMeasure.h"

#include "engine/input/Input.h"
#include "engine/world/RenderSystem.h"

namespace TamGameplay {

Ink::Vector3 ControlMeasure::PointerPosition() {
    const Ink::Vector2 p = Ink::Input::MousePosition();
    return {p.x, p.y, 0.f};
}

float ControlMeasure::ScreenWidth() {
    return static_cast<float>(Ink::RenderSystem::Get().ScreenWidth());
}

bool ControlMeasure::Measure(const Ink::Vector3& pointer, const Ink::Vector3& from, float deadZone, bool& moving,
                             Ink::Vector3& offset) {
    const float width = ScreenWidth();
    // A zero-sized target (minimised window) has no unit to measure in.
    if (!(width > 0.f)) return false;
    // Both axes are divided by the width: 108 pixels on a 1080 pixel wide screen give 0.1 either
    // way.
    offset = (pointer - from) / width;
    // Never cleared here; the controls clear it on release.
    if (Ink::Vec::Magnitude(offset) > deadZone) moving = true;
    return moving;
}

}  // namespace TamGameplay
