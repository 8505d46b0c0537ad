/*
 * Adds horizontal velocity times frame time to the position in LateUpdate, leaving y alone, then
 * turns towards that heading; Awake registers the mover with an agent that has none yet.
 */
#include "motion/FlockTransformMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "motion/FlockAgent.h"

namespace TamGameplay {

INK_REGISTER_TYPE(FlockTransformMover);

void FlockTransformMover::Awake() {
    if (FlockAgent* agent = gameObject()->GetComponent<FlockAgent>(); agent && !agent->m_flockableAgent)
        agent->RegisterFlockableAgent(this);
}

void FlockTransformMover::LateUpdate() {
    float dt = Ink::Time::deltaTime();
    Ink::Vector3 step(m_velocity.x * dt, 0.f, m_velocity.z * dt);
    Ink::Transform* t = transform();
    t->SetPosition(t->position() + step);
    // Steps under 0.0001 units keep the present facing, since a near-zero vector gives
    // LookRotation no usable heading.
    if (!m_faceVelocity || Ink::Vec::SqrMagnitude(step) < 1e-8f) return;
    Ink::Quaternion wanted = Ink::Quat::LookRotation(Ink::Vector3(m_velocity.x, 0.f, m_velocity.z));
    t->SetRotation(Ink::Quat::RotateTowards(t->rotation(), wanted, m_turnSpeed * dt));
}

}  // namespace TamGameplay
