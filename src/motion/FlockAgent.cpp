/*
 * Steers one member of a flock. Update blends the leader's velocity, a pull towards the leader and
 * a push from the other agents, limits the result and gives it to the mover. Membership is stored
 * on both sides, as the agent's lead and the lead's list, so joining and leaving go through
 * FlockLead.
 */
#include "motion/FlockAgent.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "motion/FlockLead.h"
#include "motion/MathHelper.h"

namespace TamGameplay {

INK_REGISTER_TYPE(FlockAgent);

// The numbers must match the enumerators of FollowMode.
const bool s_followModeNames =
    Ink::EnumNames<FlockAgent::FollowMode>::Register({{"NORMAL", 0}, {"DONT_MOVE_TOWARDS_LEADER", 1}});

using Ink::Vector3;

void FlockAgent::Awake() {
    FlockLead* lead = m_flockLead.Get();
    if (!lead) return;
    // RegisterFlockAgent accepts duplicates, and a second entry would make the others feel this
    // agent's push twice.
    for (const auto& member : lead->m_flockAgentPawns)
        if (member.Get() == this) return;
    lead->RegisterFlockAgent(this);
}

void FlockAgent::Start() {
    m_personalSpaceWeighting =
        Ink::Mathf::LerpUnclamped(m_minPersonalSpaceWeighting, m_maxPersonalSpaceWeighting, Ink::Random::Value());
}

void FlockAgent::OnDestroy() {
    if (FlockLead* lead = m_flockLead.Get()) lead->RemoveAgent(this);
}

void FlockAgent::RegisterFlockableAgent(IFlockableAgent* agent) {
    auto* component = dynamic_cast<Ink::Component*>(agent);
    // A null agent is no error: it passes this test and clears the mover.
    if (agent && !component) {
        Ink::Log::Error("FlockAgent.RegisterFlockableAgent: the mover must be a component; it is ignored");
        return;
    }
    m_flockableAgent = Ink::Ref<Ink::Component>(component);
}

void FlockAgent::SetFlockLead(FlockLead* lead) {
    // Leaving comes first, so setting the same lead again moves the agent to the end of the list
    // without duplicating it.
    if (FlockLead* current = m_flockLead.Get()) current->RemoveAgent(this);
    m_flockLead = Ink::Ref<FlockLead>(lead);
    if (lead) lead->RegisterFlockAgent(this);
}

Vector3 FlockAgent::DesiredVelocity() const {
    const FlockLead* lead = m_flockLead.Get();
    if (!lead) return Vector3(0.f);
    Vector3 match = lead->GetLeadVelocity();
    Vector3 repulsion = lead->CumulativeRepulsiveForce(this);
    Vector3 attraction(0.f);
    float repulsionWeighting = lead->RepulsionWeighting();
    if (m_followMode == FollowMode::NORMAL) {
        Vector3 toLead = FlockLead::HorizontalDifference(transform()->position(), lead->GetLeadTransform()->position());
        float k = MathHelper::KeyInterpolate(Ink::Vec::Magnitude(toLead), lead->MinAttractionRange(),
                                             lead->MaxAttractionRange(), 0.f, 1.f);
        attraction = Ink::Vec::Normalized(toLead) * k;
    } else {
        // With the default weighting of 2 this leaves 0.1, and attraction stays zero.
        repulsionWeighting *= 0.05f;
    }
    return match * lead->VelocityMatchWeighting() + attraction * lead->AttractionWeighting() +
           repulsion * (repulsionWeighting * m_personalSpaceWeighting);
}

void FlockAgent::Update() {
    auto* mover = dynamic_cast<IFlockableAgent*>(m_flockableAgent.Get());
    const FlockLead* lead = m_flockLead.Get();
    if (!m_canMove || !lead) {
        // The mover is told to stop explicitly, since otherwise it would receive no new velocity
        // this frame.
        if (mover) mover->SetVelocity(Vector3(0.f));
        return;
    }
    Vector3 velocity = MathHelper::LimitMagnitude(DesiredVelocity(), lead->MaxVelocity());
    m_lastKnownVelocity = velocity;
    if (mover) mover->SetVelocity(velocity);
}

}  // namespace TamGameplay
