#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/TriggerSpace2D.h"

namespace TamGameplay {

/// A 2-D trigger shape in the x–y plane (axis-aligned box or circle) that follows its object.
/// Overlaps count when either side is a trigger and at least one side m_hasBody; components of
/// both objects that implement ITrigger2DListener hear about them after each physics step.
class Collider2D : public Ink::Component {
public:
    enum class Shape : int32_t { Box = 0, Circle = 1 };

    Shape m_shape = Shape::Box;
    Ink::Vector2 m_size{1.f, 1.f};
    float m_radius = 0.5f;
    Ink::Vector2 m_offset{0.f, 0.f};
    bool m_isTrigger = false;
    /// The object moves (as if carried by a 2-D body); static shapes only trigger with moving ones.
    bool m_hasBody = false;

    template <class B>
    static void Reflect(B& b) {
        b.Field("m_shape", &Collider2D::m_shape)
            .Field("m_size", &Collider2D::m_size)
            .Field("m_radius", &Collider2D::m_radius)
            .Field("m_offset", &Collider2D::m_offset)
            .Field("m_isTrigger", &Collider2D::m_isTrigger)
            .Field("m_hasBody", &Collider2D::m_hasBody);
    }

    /// Adds the shape to the 2-D trigger space while active and enabled.
    void OnEnable() override;
    /// Removes it (its overlaps end without exit notices).
    void OnDisable() override;
    /// Moves the shape to the object's position before each physics step.
    void FixedUpdate() override;

    /// Rebuilds the shape after a change of its fields, scale or layer.
    void Refresh();
    /// World x–y centre of the shape now.
    Ink::Vector2 WorldCenter() const;
    /// The shape's id in the trigger space (none while disabled).
    Ink::Collider2DId EngineId() const { return m_id; }

private:
    Ink::Collider2DDesc Describe() const;
    Ink::Collider2DId m_id;
};

}  // namespace TamGameplay
