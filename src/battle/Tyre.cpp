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
    // A turn about its own axis: the same in local terms, without going through the parent's pose.
    t->SetLocalRotation(t->localRotation() * Quat::Euler(0.f, dx * m_tyre, 0.f));
    m_previousX = x;
}
