#pragma once
#include "engine/core/Component.h"
#include "motion/IFlockableAgent.h"

namespace TamGameplay {

/// A follower's mover that slides the transform along the ground at the flock's velocity and,
/// when moving, turns it to face where it goes.
class FlockTransformMover : public Ink::Component, public IFlockableAgent {
public:
    bool m_faceVelocity = true;
    /// Degrees per second the facing may turn.
    float m_turnSpeed = 360.f;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_faceVelocity", &FlockTransformMover::m_faceVelocity).Field("m_turnSpeed", &FlockTransformMover::m_turnSpeed);
    }

    /// Registers itself with the FlockAgent on the same object, if there is one.
    void Awake() override;
    /// Moves after the agents have handed out this frame's velocities.
    void LateUpdate() override;

    /// The velocity applied from this frame's LateUpdate on.
    void SetVelocity(const Ink::Vector3& velocity) override { m_velocity = velocity; }
    /// The velocity last handed over.
    Ink::Vector3 GetCurrentVelocity() override { return m_velocity; }

private:
    Ink::Vector3 m_velocity{0.f};
};

}  // namespace TamGameplay
