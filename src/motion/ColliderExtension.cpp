/*
 * Draws random points in a collider's sphere or in a box, using the shared random generator; the
 * sphere version scales and shifts a point from InsideUnitSphere.
 */
#include "motion/ColliderExtension.h"

#include "engine/base/Random.h"
#include "engine/core/Transform.h"
#include "engine/world/Collider.h"

namespace TamGameplay {

Ink::Vector3 ColliderExtension::InsideUnitSphere() {
    // Rejection from the enclosing cube keeps the density uniform; about two draws on average.
    for (;;) {
        Ink::Vector3 p(Ink::Random::Range(-1.f, 1.f), Ink::Random::Range(-1.f, 1.f), Ink::Random::Range(-1.f, 1.f));
        // Comparing the squared length with 1 needs no square root; (0.9, 0.9, 0.9) gives 2.43 and
        // is drawn again.
        if (Ink::Vec::SqrMagnitude(p) <= 1.f) return p;
    }
}

Ink::Vector3 ColliderExtension::RandomPointInSphere(const Ink::SphereCollider* collider) {
    // A null collider yields the zero vector, which looks like any other point to the caller.
    if (!collider) return Ink::Vector3(0.f);
    const Ink::Transform* t = collider->transform();
    // The scale is local, so scaling on a parent does not widen the sphere.
    return t->position() + InsideUnitSphere() * (collider->m_radius * t->localScale().x);
}

Ink::Vector3 ColliderExtension::RandomPointInBounds(const Bounds& bounds) {
    Ink::Vector3 lo = bounds.Min(), hi = bounds.Max();
    return {Ink::Random::Range(lo.x, hi.x), Ink::Random::Range(lo.y, hi.y), Ink::Random::Range(lo.z, hi.z)};
}

}  // namespace TamGameplay
