#pragma once
#include "engine/physics/PhysicsTypes.h"

#include <memory>

class btCollisionShape;

namespace Ink::PhysicsDetail {

/// True when every size of the shape is positive and finite (and a mesh has points).
bool IsValidShape(const ShapeDesc& shape);
/// Bullet shape for a valid description; the caller owns it.
std::unique_ptr<btCollisionShape> CreateShape(const ShapeDesc& shape);

}  // namespace Ink::PhysicsDetail
