#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "input/IDragControllable.h"
#include "input/TouchArea.h"

namespace TamGameplay {

/// Turns presses on the touch area into per-frame finger movement for one registered receiver:
/// nothing until the finger has once left the dead zone around its press point, whose whole
/// movement is the first report; after that each frame's movement.
class DragControl : public Ink::Component {
public:
    /// Listens to the touch area from creation to destruction.
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// receiver must be a component (held as a handle, so a destroyed one reads as none); replaces
    /// the previous one. Presses while none is registered are ignored.
    void RegisterControllable(IDragControllable* receiver);
    void DeregisterControllble();
    /// While held, measures from where the finger is now.
    void ResetOffset();

    bool IsMouseDown() const { return m_mouseDown; }
    bool IsMoving() const { return m_moving; }
    void SetDeadZone(float screenWidths) { m_deadZone = screenWidths; }
    void SetFactor(float factor) { m_factor = factor; }

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_deadZone", &DragControl::m_deadZone).Field("m_factor", &DragControl::m_factor);
    }

private:
    void OnInput(TouchArea::PressType press);
    IDragControllable* Receiver() const;

    float m_deadZone = 0.05f;  // screen widths
    float m_factor = 1.f;
    Ink::Ref<Ink::Component> m_controllable;
    bool m_mouseDown = false;
    Ink::Vector3 m_initialMousePress{0.f};  // pixels
    bool m_moving = false;
    TouchArea::InputEvent m_onInput{this, &DragControl::OnInput};
};

}  // namespace TamGameplay
