#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "motion/Spline.h"

namespace TamGameplay {

/// Places ⌈m_density⌉ copies of a template along a spline, at τ = 0, 1/m_density, … below 1,
/// as children of the placer; optionally turned to face along the curve.
class SplinePlacer : public Ink::Component {
public:
    enum class DirectionVector : int32_t { UP = 0, DOWN = 1, FORWARD = 2, BACKWARD = 3, LEFT = 4, RIGHT = 5 };

    Ink::Ref<Spline> m_spline;
    float m_density = 3.f;
    Ink::Ref<Ink::GameObject> m_objectToSpawn;
    bool m_faceDirection = false;
    DirectionVector m_rotationDirection = DirectionVector::UP;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_spline", &SplinePlacer::m_spline)
            .Field("m_density", &SplinePlacer::m_density)
            .Field("m_objectToSpawn", &SplinePlacer::m_objectToSpawn)
            .Field("m_faceDirection", &SplinePlacer::m_faceDirection)
            .Field("m_rotationDirection", &SplinePlacer::m_rotationDirection);
    }

    /// Makes the copies; logs "Spline is null" or "Object to spawn on spline is null" and stops when one is missing.
    void Start() override;

    /// The world up vector a direction names for the transform (zero for an unknown value).
    static Ink::Vector3 UpFor(const Ink::Transform* transform, DirectionVector direction);
};

}  // namespace TamGameplay
