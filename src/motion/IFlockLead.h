#pragma once
#include "engine/base/Math.h"

namespace Ink {
class Transform;
}

namespace TamGameplay {

/// The leader's motion source; implemented by a component (the flock keeps a handle to it).
class IFlockLead {
public:
    virtual ~IFlockLead() = default;
    /// World velocity of the leader, units per second.
    virtual Ink::Vector3 GetVelocity() = 0;
    /// The leader's transform, which agents are attracted to.
    virtual Ink::Transform* GetTransform() = 0;
};

}  // namespace TamGameplay
