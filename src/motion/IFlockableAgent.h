#pragma once
#include "engine/base/Math.h"

namespace TamGameplay {

/// A follower's mover; implemented by a component (the agent keeps a handle to it).
class IFlockableAgent {
public:
    virtual ~IFlockableAgent() = default;
    /// The velocity the flock wants this frame, units per second (zero: stand still).
    virtual void SetVelocity(const Ink::Vector3& velocity) = 0;
    /// The velocity the mover is applying now.
    virtual Ink::Vector3 GetCurrentVelocity() = 0;
};

}  // namespace TamGameplay
