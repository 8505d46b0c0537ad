#include "input/OffsetControl.h"

#include <cassert>

#include "engine/core/TypeRegistry.h"
#include "input/ControlMeasure.h"

namespace TamGameplay {

INK_REGISTER_TYPE_AS(OffsetControl, "OffsetControl");

void OffsetControl::Awake() { TouchArea::Input += m_onInput; }

void OffsetControl::OnDestroy() { TouchArea::Input -= m_onInput; }

void OffsetControl::Start() {
    if (Receiver() && TouchArea::IsInputDown()) OnInput(TouchArea::PressType::DOWN);
}

void OffsetControl::RegisterControllable(IOffsetControllable* receiver) {
    auto* component = dynamic_cast<Ink::Component*>(receiver);
    assert((component || !receiver) && "register a component that implements IOffsetControllable");
    m_controllable = Ink::Ref<Ink::Component>(component);
}

void OffsetControl::DeregisterControllble() { m_controllable.Reset(); }

void OffsetControl::ResetOffset() {
    if (m_mouseDown) m_initialMousePress = ControlMeasure::PointerPosition();
}

IOffsetControllable* OffsetControl::Receiver() const {
    return dynamic_cast<IOffsetControllable*>(m_controllable.Get());
}

void OffsetControl::OnInput(TouchArea::PressType press) {
    IOffsetControllable* receiver = Receiver();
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

void OffsetControl::Update() {
    if (!m_mouseDown) return;
    IOffsetControllable* receiver = Receiver();
    if (!receiver) return;
    const Ink::Vector3 pointer = ControlMeasure::PointerPosition();
    Ink::Vector3 offset;
    if (!ControlMeasure::Measure(pointer, m_initialMousePress, m_deadZone, m_moving, offset)) return;
    receiver->ControlChanged({m_factor * offset.x, m_factor * offset.y});
}

}  // namespace TamGameplay
