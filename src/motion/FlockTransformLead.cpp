#include "motion/FlockTransformLead.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "motion/FlockLead.h"

namespace TamGameplay {

INK_REGISTER_TYPE(FlockTransformLead);

void FlockTransformLead::Start() {
    m_lastPosition = transform()->position();
    if (FlockLead* lead = gameObject()->GetComponent<FlockLead>(); lead && !lead->m_flockLead)
        lead->RegisterFlockable(this);
}

void FlockTransformLead::LateUpdate() {
    Ink::Vector3 now = transform()->position();
    float dt = Ink::Time::deltaTime();
    // A paused frame keeps the last velocity rather than reading a standstill.
    if (dt > 0.f) m_velocity = (now - m_lastPosition) / dt;
    m_lastPosition = now;
}

}  // namespace TamGameplay
