/*
 * Spawns copies of an object along a spline once, in Start. The curve supplies each copy's
 * position and, when facing is on, its heading, while the placer's own transform supplies the up
 * vector.
 */
#include "motion/SplinePlacer.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/TypeRegistry.h"

namespace TamGameplay {

INK_REGISTER_TYPE(SplinePlacer);

const bool s_placerDirectionNames = Ink::EnumNames<SplinePlacer::DirectionVector>::Register(
    {{"UP", 0}, {"DOWN", 1}, {"FORWARD", 2}, {"BACKWARD", 3}, {"LEFT", 4}, {"RIGHT", 5}});

Ink::Vector3 SplinePlacer::UpFor(const Ink::Transform* t, DirectionVector direction) {
    switch (direction) {
        case DirectionVector::UP: return t->up();
        case DirectionVector::DOWN: return -t->up();
        case DirectionVector::FORWARD: return t->forward();
        case DirectionVector::BACKWARD: return -t->forward();
        case DirectionVector::LEFT: return -t->right();
        case DirectionVector::RIGHT: return t->right();
    }
    // Reached when the stored integer matches no enumerator.
    return Ink::Vector3(0.f);
}

void SplinePlacer::Start() {
    Spline* spline = m_spline.Get();
    const Ink::GameObject* original = m_objectToSpawn.Get();
    // Both references are tested before returning, so two missing ones are both logged.
    if (!spline) Ink::Log::Error("Spline is null");
    if (!original) Ink::Log::Error("Object to spawn on spline is null");
    if (!spline || !original) return;
    const float step = 1.f / m_density;
    float tau = 0.f;
    // Density 2.5 gives three copies, at 0, 0.4 and 0.8, because i = 2 is still below 2.5. A
    // density of zero or less, or NaN, spawns nothing.
    for (int i = 0; static_cast<float>(i) < m_density; ++i, tau += step) {
        Ink::Vector3 at = spline->GetPoint(tau);
        Ink::GameObject* copy = Ink::Instantiate(original, at, Ink::Quat::Identity(), transform());
        if (!copy || !m_faceDirection) continue;
        // Faces along the curve at the copy's own place (the tangent there), not towards a point
        // built from a direction.
        Ink::Vector3 up = UpFor(transform(), m_rotationDirection);
        // LookAt is given a point, so the tangent is added to the copy's position.
        copy->transform()->LookAt(at + spline->GetDirection(tau), up);
    }
}

}  // namespace TamGameplay
