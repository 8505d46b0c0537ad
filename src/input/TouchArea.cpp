/*
 * Turns pointer events into the static press event and held flag, both shared by all areas. The
 * flag changes before the event is raised, so listeners already read the new state from
 * IsInputDown.
 */
#include "input/TouchArea.h"

#include "engine/core/Engine.h"

namespace TamGameplay {

INK_REGISTER_TYPE_AS(TouchArea, "TouchArea");

// Areas go without hooks when the engine resets; the held flag goes with them.
class TouchAreaReset : public Ink::EngineSystem {
public:
    // The static's initialiser runs once, so repeated presses add only one reset system.
    static void Ensure() {
        static TouchAreaReset* system = [] {
            auto* s = new TouchAreaReset();
            Ink::Engine::AddSystem(s);
            return s;
        }();
        (void)system;
    }
    void OnReset() override { TouchArea::s_pressed = false; }
};

void TouchArea::SendInputEvent(PressType press) {
    if (!Input.Empty()) Input.Invoke(press);
}

void TouchArea::OnPointerDown(const Ink::PointerEventData& data) {
    TouchAreaReset::Ensure();
    if (!m_supportMultiTouch) {
        // A second finger leaves before its id is stored, so its release will not match in
        // OnPointerUp.
        if (s_pressed) return;
        m_lastTouchID = data.pointerId;
    }
    s_pressed = true;
    SendInputEvent(PressType::DOWN);
}

void TouchArea::OnPointerUp(const Ink::PointerEventData& data) {
    if (m_supportMultiTouch || data.pointerId == m_lastTouchID) Release();
}

void TouchArea::OnDisable() {
    // Without this check, disabling an area while nothing is held would send an UP with no DOWN.
    if (s_pressed) Release();
}

void TouchArea::Release() {
    s_pressed = false;
    SendInputEvent(PressType::UP);
}

}  // namespace TamGameplay
