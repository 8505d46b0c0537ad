#pragma once
// Vector and rotation types of the engine: glm's storage and operators, with our own helpers for
// the conventions glm does not share (left-handed, y up, +z forward; Euler z, then x, then y).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cfloat>
#include <cmath>
#include <string_view>

namespace Ink {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // stored (w, x, y, z); construct with Quat::Identity() or Quat::Euler
using Matrix4x4 = glm::mat4;

struct Color {
    float r = 0.f, g = 0.f, b = 0.f, a = 1.f;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    /// From 0xRRGGBB or 0xRRGGBBAA written as "#RRGGBB" / "#RRGGBBAA"; false when malformed.
    static bool FromHex(std::string_view text, Color& out);
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float DEG2RAD = PI / 180.f;
inline constexpr float RAD2DEG = 180.f / PI;
inline constexpr float EPSILON = FLT_EPSILON;

/// |a−b| < max(1e-6·max(|a|,|b|), 8·FLT_EPSILON).
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), FLT_EPSILON * 8.f);
}
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }
inline float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }
/// Trigonometry in double, cast to float, so results do not depend on the float libm.
inline float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
inline float Cos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
inline float Tan(float x) { return static_cast<float>(std::tan(static_cast<double>(x))); }
inline float Acos(float x) { return static_cast<float>(std::acos(static_cast<double>(x))); }
inline float Asin(float x) { return static_cast<float>(std::asin(static_cast<double>(x))); }
inline float Atan2(float y, float x) { return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x))); }
inline float Sqrt(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }
/// Wraps t into [0, length).
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
inline float PingPong(float t, float length) { t = Repeat(t, length * 2.f); return length - std::fabs(t - length); }
/// Shortest difference between two angles in degrees, in (−180, 180].
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.f);
    return d > 180.f ? d - 360.f : d;
}
inline float MoveTowards(float current, float target, float maxDelta) {
    return std::fabs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
}
}  // namespace Mathf

namespace Vec {
inline constexpr Vector3 Zero() { return {0, 0, 0}; }
inline constexpr Vector3 One() { return {1, 1, 1}; }
inline constexpr Vector3 Up() { return {0, 1, 0}; }
inline constexpr Vector3 Down() { return {0, -1, 0}; }
inline constexpr Vector3 Right() { return {1, 0, 0}; }
inline constexpr Vector3 Left() { return {-1, 0, 0}; }
inline constexpr Vector3 Forward() { return {0, 0, 1}; }
inline constexpr Vector3 Back() { return {0, 0, -1}; }
inline float Magnitude(const Vector3& v) { return Mathf::Sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
inline float SqrMagnitude(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
inline float Magnitude(const Vector2& v) { return Mathf::Sqrt(v.x * v.x + v.y * v.y); }
/// Unit vector, or zero for vectors shorter than 1e-5.
inline Vector3 Normalized(const Vector3& v) {
    float m = Magnitude(v);
    return m > 1e-5f ? v / m : Vector3(0.f);
}
inline Vector2 Normalized(const Vector2& v) {
    float m = Magnitude(v);
    return m > 1e-5f ? v / m : Vector2(0.f);
}
inline float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
inline float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }
inline Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float m = Magnitude(v);
    return m > maxLength && m > 0.f ? v * (maxLength / m) : v;
}
inline Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float m = Magnitude(d);
    return (m <= maxDelta || m == 0.f) ? target : current + d / m * maxDelta;
}
/// Angle between two vectors in degrees, [0, 180].
inline float Angle(const Vector3& a, const Vector3& b) {
    float denom = Mathf::Sqrt(SqrMagnitude(a) * SqrMagnitude(b));
    if (denom < 1e-15f) return 0.f;
    return Mathf::Acos(Mathf::Clamp(Dot(a, b) / denom, -1.f, 1.f)) * Mathf::RAD2DEG;
}
inline Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    float sq = SqrMagnitude(normal);
    return sq < FLT_EPSILON ? v : v - normal * (Dot(v, normal) / sq);
}
inline bool Approximately(const Vector3& a, const Vector3& b, float tolerance = 1e-5f) {
    return SqrMagnitude(a - b) < tolerance * tolerance;
}
}  // namespace Vec

namespace Quat {
inline Quaternion Identity() { return Quaternion(1.f, 0.f, 0.f, 0.f); }
/// Rotation about z, then x, then y, by Euler angles in degrees.
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
/// Euler angles in degrees, each in [0, 360), of the same convention.
Vector3 ToEuler(const Quaternion& q);
/// Rotation of angle degrees about axis (normalised here).
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Rotation whose +z is forward and whose +y is as close to up as possible; identity for zero forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec::Up());
/// Rotation taking direction from onto direction to.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
/// Normalised linear interpolation (shortest arc), t clamped to [0, 1].
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
/// Spherical interpolation (shortest arc), t clamped to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
/// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
inline Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }
/// Unit rotation of q; identity for a zero q. Inline: transforms call it for every change.
inline Quaternion Normalize(const Quaternion& q) {
    const float m2 = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
    if (m2 == 1.f) return q;  // dividing by sqrt(1) changes nothing
    const float m = std::sqrt(m2);
    if (m < 1e-12f) return Identity();
    return Quaternion(q.w / m, q.x / m, q.y / m, q.z / m);
}
inline Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }
}  // namespace Quat

}  // namespace Ink
