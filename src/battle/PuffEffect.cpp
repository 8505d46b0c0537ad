/*
 * Ages the effect each frame, enlarging and fading it, and destroys the object once its life is
 * over.
 */
#include "battle/PuffEffect.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/world/Renderers.h"

using namespace Ink;

INK_REGISTER_TYPE(PuffEffect);

void PuffEffect::Start() { m_startScale = transform()->localScale(); }

void PuffEffect::Update() {
    m_age += Time::deltaTime();
    // A life of zero or less counts as already over, which also avoids the division.
    const float k = m_lifeTime > 0.f ? Mathf::Clamp01(m_age / m_lifeTime) : 1.f;
    if (k >= 1.f) {
        Destroy(gameObject());
        return;
    }
    // Eases out: at k = 0.5 and m_growth = 1.8 the factor is 1 + 0.8 × 0.75 = 1.6.
    const float grow = 1.f + (m_growth - 1.f) * (1.f - (1.f - k) * (1.f - k));
    transform()->SetLocalScale(m_startScale * grow);
    for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>())
        r->material()->color.a = 1.f - k;
}
