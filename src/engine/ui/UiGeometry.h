#pragma once
// 2D affine helpers for canvas frames: glm::mat3 acting on (x, y, 1) column vectors.
#include <glm/mat3x3.hpp>

#include "engine/base/Math.h"
#include "engine/render/Rect.h"

namespace Ink::UiGeometry {

inline Vector2 Apply(const glm::mat3& m, Vector2 p) { return Vector2(m * Vector3(p, 1.f)); }

inline glm::mat3 Translation(Vector2 t) {
    glm::mat3 m(1.f);
    m[2] = Vector3(t, 1.f);
    return m;
}

inline glm::mat3 Scaling(Vector2 s) {
    glm::mat3 m(1.f);
    m[0][0] = s.x;
    m[1][1] = s.y;
    return m;
}

/// Turns by degrees (counter-clockwise) and scales about the point p.
inline glm::mat3 AboutPivot(Vector2 p, float degrees, Vector2 scale) {
    if (degrees == 0.f && scale == Vector2(1.f, 1.f)) return glm::mat3(1.f);
    const float c = Mathf::Cos(degrees * Mathf::DEG2RAD), s = Mathf::Sin(degrees * Mathf::DEG2RAD);
    glm::mat3 r(1.f);
    r[0] = Vector3(c * scale.x, s * scale.x, 0.f);
    r[1] = Vector3(-s * scale.y, c * scale.y, 0.f);
    return Translation(p) * r * Translation(-p);
}

/// Axis-aligned bounds of the rectangle after the transform.
inline Rect Bounds(const Rect& r, const glm::mat3& m) {
    const Vector2 c[4] = {Apply(m, {r.x, r.y}), Apply(m, {r.XMax(), r.y}), Apply(m, {r.XMax(), r.YMax()}),
                          Apply(m, {r.x, r.YMax()})};
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

/// True when the screen point lies inside the transformed rectangle; a collapsed frame holds nothing.
inline bool Contains(const Rect& r, const glm::mat3& m, Vector2 screen) {
    const float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    if (std::fabs(det) < 1e-12f) return false;
    return r.Contains(Apply(glm::inverse(m), screen));
}

/// Uniform part of the frame's scale (1 for a pure move), so text can be laid out at screen size.
inline float UniformScale(const glm::mat3& m) {
    const float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    return Mathf::Sqrt(std::fabs(det));
}

}  // namespace Ink::UiGeometry
