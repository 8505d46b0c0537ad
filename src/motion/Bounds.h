#pragma once
#include <algorithm>

#include "engine/base/Math.h"

namespace TamGameplay {

/// An axis-aligned box by centre and full size.
struct Bounds {
    Ink::Vector3 center{0.f};
    Ink::Vector3 size{0.f};

    Bounds() = default;
    Bounds(const Ink::Vector3& c, const Ink::Vector3& s) : center(c), size(s) {}

    /// Corners and half size.
    Ink::Vector3 Min() const { return center - size * 0.5f; }
    Ink::Vector3 Max() const { return center + size * 0.5f; }
    Ink::Vector3 Extents() const { return size * 0.5f; }
    /// The box from corner lo to corner hi.
    void SetMinMax(const Ink::Vector3& lo, const Ink::Vector3& hi) {
        center = (lo + hi) * 0.5f;
        size = hi - lo;
    }
    /// Grows the box to hold the point.
    void Encapsulate(const Ink::Vector3& point) { SetMinMax(glm::min(Min(), point), glm::max(Max(), point)); }
    /// Grows the box to hold the other box.
    void Encapsulate(const Bounds& other) {
        Encapsulate(other.Min());
        Encapsulate(other.Max());
    }
};

}  // namespace TamGameplay
