#pragma once
#include "engine/base/Math.h"
#include "motion/Bounds.h"

namespace Ink {
class SphereCollider;
}

namespace TamGameplay {

class ColliderExtension {
public:
    ColliderExtension() = delete;

    /// A uniform random point in the sphere of the collider's radius × its object's local x scale,
    /// around the object's position (the collider's centre offset is not used).
    static Ink::Vector3 RandomPointInSphere(const Ink::SphereCollider* collider);
    /// A point with each coordinate drawn uniformly between the box's minimum and maximum.
    static Ink::Vector3 RandomPointInBounds(const Bounds& bounds);
    /// A uniform random point inside the unit sphere, from the shared generator.
    static Ink::Vector3 InsideUnitSphere();
};

}  // namespace TamGameplay
