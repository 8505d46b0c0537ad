#pragma once
#include "engine/base/Math.h"

namespace Ink {

/// A half-line in world space; direction is unit length.
struct Ray {
    Vector3 origin{0.f};
    Vector3 direction{0.f, 0.f, 1.f};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Ink
