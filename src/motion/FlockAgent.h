#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "motion/FlockLead.h"
#include "motion/IFlockableAgent.h"

namespace TamGameplay {

/// A follower: every frame it asks its flock for a velocity (match the leader, be drawn to it,
/// keep apart from the others), limits it to the flock's speed and hands it to its mover.
class FlockAgent : public Ink::Component {
public:
    enum class FollowMode : int32_t { NORMAL = 0, DONT_MOVE_TOWARDS_LEADER = 1 };

    float m_minPersonalSpaceWeighting = 0.8f;
    float m_maxPersonalSpaceWeighting = 1.25f;
    bool m_canMove = true;
    float m_personalSpaceWeighting = 1.f;
    Ink::Ref<FlockLead> m_flockLead;
    Ink::Vector3 m_lastKnownVelocity{0.f};
    /// A component implementing IFlockableAgent.
    Ink::Ref<Ink::Component> m_flockableAgent;
    FollowMode m_followMode = FollowMode::NORMAL;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_minPersonalSpaceWeighting", &FlockAgent::m_minPersonalSpaceWeighting)
            .Field("m_maxPersonalSpaceWeighting", &FlockAgent::m_maxPersonalSpaceWeighting)
            .Field("m_canMove", &FlockAgent::m_canMove)
            .Field("m_flockLead", &FlockAgent::m_flockLead)
            .Field("m_flockableAgent", &FlockAgent::m_flockableAgent)
            .Field("m_followMode", &FlockAgent::m_followMode);
    }

    /// Joins the flock named in the file, if any.
    void Awake() override;
    /// Draws this agent's personal space factor between the two bounds.
    void Start() override;
    /// Hands this frame's velocity (zero when it cannot move or has no flock) to the mover.
    void Update() override;
    /// Leaves the flock, so the leader never keeps a destroyed agent.
    void OnDestroy() override;

    /// Sets the mover; it must be a component (or none).
    void RegisterFlockableAgent(IFlockableAgent* agent);
    /// False: the mover is told to stand still every frame.
    void SetCanMove(bool canMove) { m_canMove = canMove; }
    /// DONT_MOVE_TOWARDS_LEADER drops the attraction and keeps 5% of the repulsion.
    void SetFollowMode(FollowMode mode) { m_followMode = mode; }
    /// Leaves the current flock (if any) and joins lead (if any).
    void SetFlockLead(FlockLead* lead);
    /// Leaves the current flock.
    void RemoveFlockLead() { SetFlockLead(nullptr); }

    /// The velocity the flock asks for now, before the speed limit; zero without a flock.
    Ink::Vector3 DesiredVelocity() const;
    /// The flock followed, or none.
    FlockLead* Lead() const { return m_flockLead.Get(); }
    /// The last velocity handed to the mover while moving with a flock.
    Ink::Vector3 LastKnownVelocity() const { return m_lastKnownVelocity; }
    /// This agent's repulsion factor (drawn at Start).
    float PersonalSpaceWeighting() const { return m_personalSpaceWeighting; }
};

}  // namespace TamGameplay
