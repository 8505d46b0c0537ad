#pragma once
#include <cfloat>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "motion/IFlockLead.h"

namespace TamGameplay {

class FlockAgent;

/// The leader of a flock: its agents, the flock's tuning and the leader's motion source.
/// Distances between members are horizontal (x–z).
class FlockLead : public Ink::Component {
public:
    using CanAgentDoSomething = std::function<bool(FlockAgent*)>;

    float m_repulsiveRange = 1.5f;
    float m_minAttractionRange = 2.f;
    float m_maxAttractionRange = 8.f;
    float m_repulsionWeighting = 2.f;
    float m_velocityMatchWeighting = 0.5f;
    float m_attractionWeighting = 46.8f;
    float m_maxVelocity = 10.f;
    std::vector<Ink::Ref<FlockAgent>> m_flockAgentPawns;
    /// A component implementing IFlockLead.
    Ink::Ref<Ink::Component> m_flockLead;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_repulsiveRange", &FlockLead::m_repulsiveRange)
            .Field("m_minAttractionRange", &FlockLead::m_minAttractionRange)
            .Field("m_maxAttractionRange", &FlockLead::m_maxAttractionRange)
            .Field("m_repulsionWeighting", &FlockLead::m_repulsionWeighting)
            .Field("m_velocityMatchWeighting", &FlockLead::m_velocityMatchWeighting)
            .Field("m_attractionWeighting", &FlockLead::m_attractionWeighting)
            .Field("m_maxVelocity", &FlockLead::m_maxVelocity)
            .Field("m_flockLead", &FlockLead::m_flockLead);
    }

    /// The flock's tuning.
    float RepulsiveRange() const { return m_repulsiveRange; }
    float MinAttractionRange() const { return m_minAttractionRange; }
    float MaxAttractionRange() const { return m_maxAttractionRange; }
    float RepulsionWeighting() const { return m_repulsionWeighting; }
    float VelocityMatchWeighting() const { return m_velocityMatchWeighting; }
    float AttractionWeighting() const { return m_attractionWeighting; }
    float MaxVelocity() const { return m_maxVelocity; }

    /// Sets the motion source; lead must be a component (or none).
    void RegisterFlockable(IFlockLead* lead);
    /// Appends the agent (duplicates allowed); returns the new number of agents.
    int RegisterFlockAgent(FlockAgent* agent);
    /// Removes the agent's first entry, if any.
    void RemoveAgent(const FlockAgent* agent);
    /// Forgets every agent (the agents keep naming this lead).
    void ClearAgentList() { m_flockAgentPawns.clear(); }
    /// Number of live agents.
    int SizeOfFlock() const;

    /// The source's velocity, zero without a source.
    Ink::Vector3 GetLeadVelocity() const;
    /// The source's transform; this component's own transform without a source.
    Ink::Transform* GetLeadTransform() const;

    /// r / distance.
    float RepulsiveForce(float distance) const { return m_repulsiveRange / distance; }
    /// Sum of the pushes away from every other agent closer than 10·r; coincident agents give no push.
    Ink::Vector3 CumulativeRepulsiveForce(const FlockAgent* fromAgent) const;
    /// The other agent nearest to fromTarget (first of equals), or none.
    FlockAgent* GetClosestAgent(const FlockAgent* fromTarget) const;
    /// As GetClosestAgent over agents the predicate accepts whose squared distance is below radius.
    FlockAgent* GetClosestAgentThatCanDoSomething(const FlockAgent* fromAgent, const CanAgentDoSomething& predicate,
                                                  float radius = FLT_MAX) const;
    /// Mean position of the lead component and all agents.
    Ink::Vector3 GetCentrePosition() const;

    /// (to − from) with the vertical part removed.
    static Ink::Vector3 HorizontalDifference(const Ink::Vector3& from, const Ink::Vector3& to) {
        return {to.x - from.x, 0.f, to.z - from.z};
    }

private:
    void DropDeadAgents();
};

}  // namespace TamGameplay
