#pragma once
#include "engine/core/Component.h"
#include "motion/IFlockLead.h"

namespace TamGameplay {

/// A flock's motion source for a leader moved by anything (a pattern, a drag, code): its
/// velocity is measured from how far the transform moved in the last frame.
class FlockTransformLead : public Ink::Component, public IFlockLead {
public:
    /// Registers itself with the FlockLead on the same object, if there is one.
    void Start() override;
    /// Measures the frame's movement after every Update has run.
    void LateUpdate() override;

    /// Velocity measured over the last frame.
    Ink::Vector3 GetVelocity() override { return m_velocity; }
    /// This object's transform.
    Ink::Transform* GetTransform() override { return transform(); }

private:
    Ink::Vector3 m_velocity{0.f};
    Ink::Vector3 m_lastPosition{0.f};
};

}  // namespace TamGameplay
