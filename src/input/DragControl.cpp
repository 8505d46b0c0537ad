#include "input/DragControl.h"

#include <cassert>

#include "engine/core/TypeRegistry.h"
#include "input/ControlMeasure.h"

namespace TamGameplay {

INK_REGISTER_TYPE_AS(DragControl, "DragControl");

void DragControl::Awake() { TouchArea::Input += m_onInput; }

void DragControl::OnDestroy() { TouchArea::Input -= m_onInput; }

void DragControl::RegisterControllable(IDragControllable* receiver) {
    auto* component = dynamic_cast<Ink::Component*>(receiver);
    assert((component || !receiver) && "register a component that implements IDragControllable");
    m_controllable = Ink::Ref<Ink::Component>(component);
}

void DragControl::DeregisterControllble() { m_controllable.Reset(); }

void DragControl::ResetOffset() {
    if (m_mouseDown) m_initialMousePress = ControlMeasure::PointerPosition();
}

IDragControllable* DragControl::Receiver() const {
    return dynamic_cast<IDragControllable*>(m_controllable.Get());
}

void DragControl::OnInput(TouchArea::PressType press) {
    IDragControllable* receiver = Receiver();
    if (!receiver) return;
    if (press == TouchArea::PressType::DOWN) {
        m_mouseDown = true;
        receiver->ControlStart();
        m_initialMousePress = ControlMeasure::PointerPosition();
    } else {
        m_mouseDown = m_moving = false;
        receiver->ControlStop();
    }
}

void DragControl::Update() {
    if (!m_mouseDown) return;
    IDragControllable* receiver = Receiver();
    if (!receiver) return;
    const Ink::Vector3 pointer = ControlMeasure::PointerPosition();
    Ink::Vector3 offset;
    if (!ControlMeasure::Measure(pointer, m_initialMousePress, m_deadZone, m_moving, offset)) return;
    receiver->ControlChanged({m_factor * offset.x, m_factor * offset.y});
    m_initialMousePress = pointer;
}

}  // namespace TamGameplay
