#include "battle/Tyre.h"

#include "engine/core/Transform.h"
#include "services/ConfigParams.h"

using namespace Ink;

INK_REGISTER_TYPE(Tyre);

void Tyre::Start() { m_tyre = ConfigParams::Instance()->tyreSpeed; }

void Tyre::Update() {
    Transform* t = transform();
    const float x = t->position().x;
    const float dx = x - m_previousX;
    t->SetRotation(t->rotation() * Quat::Euler(0.f, dx * m_tyre, 0.f));
    m_previousX = x;
}
