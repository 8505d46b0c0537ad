/*
 * Holds a flock's member list and answers the questions its agents ask while steering: how the
 * leader moves, how hard the neighbours push and who is closest. Members are held by Ref, so an
 * agent may die while still listed. The const queries skip such entries, and registering or
 * removing an agent clears them out.
 */
#include "motion/FlockLead.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "motion/FlockAgent.h"

namespace TamGameplay {

INK_REGISTER_TYPE(FlockLead);

using Ink::Vector3;

void FlockLead::RegisterFlockable(IFlockLead* lead) {
    auto* component = dynamic_cast<Ink::Component*>(lead);
    if (lead && !component) {
        Ink::Log::Error("FlockLead.RegisterFlockable: the motion source must be a component; it is ignored");
        return;
    }
    m_flockLead = Ink::Ref<Ink::Component>(component);
}

void FlockLead::DropDeadAgents() {
    m_flockAgentPawns.erase(std::remove_if(m_flockAgentPawns.begin(), m_flockAgentPawns.end(),
                                           [](const Ink::Ref<FlockAgent>& a) { return a.IsNone(); }),
                            m_flockAgentPawns.end());
}

int FlockLead::RegisterFlockAgent(FlockAgent* agent) {
    DropDeadAgents();
    m_flockAgentPawns.emplace_back(agent);
    return static_cast<int>(m_flockAgentPawns.size());
}

void FlockLead::RemoveAgent(const FlockAgent* agent) {
    if (!agent) return;
    // By id: a Ref to an agent being destroyed already reads as none, like every other dead entry.
    const Ink::ObjectId id = agent->GetId();
    auto it = std::find_if(m_flockAgentPawns.begin(), m_flockAgentPawns.end(),
                           [id](const Ink::Ref<FlockAgent>& a) { return a.Id() == id; });
    if (it != m_flockAgentPawns.end()) m_flockAgentPawns.erase(it);
    // Also clears a second entry of an agent that is being destroyed, since its Ref already reads
    // as none.
    DropDeadAgents();
}

int FlockLead::SizeOfFlock() const {
    return static_cast<int>(std::count_if(m_flockAgentPawns.begin(), m_flockAgentPawns.end(),
                                          [](const Ink::Ref<FlockAgent>& a) { return !a.IsNone(); }));
}

Vector3 FlockLead::GetLeadVelocity() const {
    // The cast gives null both for an empty reference and for a component that is no IFlockLead,
    // so both count as having no source.
    auto* lead = dynamic_cast<IFlockLead*>(m_flockLead.Get());
    return lead ? lead->GetVelocity() : Vector3(0.f);
}

Ink::Transform* FlockLead::GetLeadTransform() const {
    auto* lead = dynamic_cast<IFlockLead*>(m_flockLead.Get());
    // A source that returns no transform also falls back to this component's own.
    if (lead)
        if (Ink::Transform* t = lead->GetTransform()) return t;
    return transform();
}

Vector3 FlockLead::CumulativeRepulsiveForce(const FlockAgent* fromAgent) const {
    Vector3 total(0.f);
    if (!fromAgent) return total;
    const Vector3 from = fromAgent->transform()->position();
    // Squared form of ten times the range, which avoids a square root for distant agents. The
    // default 1.5 gives 225, or 15 units.
    const float limitSqr = 100.f * m_repulsiveRange * m_repulsiveRange;
    for (const auto& ref : m_flockAgentPawns) {
        const FlockAgent* other = ref.Get();
        if (!other || other == fromAgent) continue;
        Vector3 d = HorizontalDifference(from, other->transform()->position());
        float sqr = Ink::Vec::SqrMagnitude(d);
        if (!(sqr < limitSqr)) continue;
        float distance = Ink::Mathf::Sqrt(sqr);
        // Agents on the same spot have no direction to push along (and r / 0 has no value).
        if (distance <= 1e-5f) continue;
        // d points towards the other agent, so subtracting it pushes away. Dividing by distance
        // makes it a unit vector: at 3 units with range 1.5 the push is 0.5 long.
        total -= d * (RepulsiveForce(distance) / distance);
    }
    return total;
}

FlockAgent* FlockLead::GetClosestAgent(const FlockAgent* fromTarget) const {
    // An infinite radius and an empty predicate accept any other live agent at a finite distance.
    return GetClosestAgentThatCanDoSomething(fromTarget, nullptr, INFINITY);
}

FlockAgent* FlockLead::GetClosestAgentThatCanDoSomething(const FlockAgent* fromAgent,
                                                         const CanAgentDoSomething& predicate, float radius) const {
    if (!fromAgent) return nullptr;
    const Vector3 from = fromAgent->transform()->position();
    FlockAgent* best = nullptr;
    float bestSqr = INFINITY;
    for (const auto& ref : m_flockAgentPawns) {
        FlockAgent* other = ref.Get();
        if (!other || other == fromAgent) continue;
        float sqr = Ink::Vec::SqrMagnitude(HorizontalDifference(from, other->transform()->position()));
        // Both sides are squared, so a radius of 9 reaches 3 units. The strict comparison keeps
        // the earlier of two equally near agents.
        if (!(sqr < radius) || !(sqr < bestSqr)) continue;
        // Asked last, so the predicate runs only for agents nearer than the best so far.
        if (predicate && !predicate(other)) continue;
        best = other;
        bestSqr = sqr;
    }
    return best;
}

Vector3 FlockLead::GetCentrePosition() const {
    // Starting with the lead itself keeps the divisor at 1 or more, even for an empty flock.
    // Height is included here: a lead at x = 0 with agents at 3 and 6 gives 9 / 3 = 3.
    Vector3 sum = transform()->position();
    int count = 1;
    for (const auto& ref : m_flockAgentPawns) {
        if (const FlockAgent* agent = ref.Get()) {
            sum += agent->transform()->position();
            ++count;
        }
    }
    return sum / static_cast<float>(count);
}

}  // namespace TamGameplay
