/*
 * Parses hex colours and builds, converts and blends rotation quaternions. Axis expects a unit
 * axis and makes the elementary turns behind Euler and AngleAxis. LookRotation, FromToRotation and
 * AngleAxis fall back to identity when the direction they turn to or about is too short to
 * normalise. The blends expect unit inputs, treat q and -q as one rotation and normalise their
 * result.
 */
#include "engine/base/Math.h"

#include <charconv>
#include <cstdint>

namespace Ink {

bool Color::FromHex(std::string_view text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#') return false;
    // from_chars takes hex digits only: no sign, no "0x", no spaces, so every character must be consumed.
    const char* first = text.data() + 1;
    const char* last = text.data() + text.size();
    uint32_t v = 0;
    auto [end, error] = std::from_chars(first, last, v, 16);
    if (error != std::errc() || end != last) return false;
    // Six digits get an opaque alpha byte: "#FF8000" becomes 0xFF8000FF, hence red 1, green
    // 128/255, blue 0.
    if (text.size() == 7) v = (v << 8) | 0xFFu;
    out = Color(((v >> 24) & 0xFF) / 255.f, ((v >> 16) & 0xFF) / 255.f, ((v >> 8) & 0xFF) / 255.f, (v & 0xFF) / 255.f);
    return true;
}

namespace Quat {
namespace {
Quaternion Axis(float radians, float x, float y, float z) {
    // A unit quaternion holds the cosine and sine of half the angle: 90 degrees about y gives w
    // and y near 0.7071.
    double h = static_cast<double>(radians) * 0.5;
    float s = static_cast<float>(std::sin(h));
    return Quaternion(static_cast<float>(std::cos(h)), x * s, y * s, z * s);
}
float WrapDegrees(float d) {
    d = std::fmod(d, 360.f);
    if (d < 0.f) d += 360.f;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which this brings back to
    // 0.
    if (d >= 360.f) d -= 360.f;
    // Round-off right below 360 reads as 0, so "full turn" is never reported.
    if (360.f - d < 1e-4f) d = 0.f;
    return d;
}
}  // namespace

Quaternion Euler(const Vector3& deg) {
    // Most calls turn about one axis (a UI spin, a heading): zero angles cost no trigonometry.
    Quaternion q(1.f, 0.f, 0.f, 0.f);
    // The rightmost factor acts first on a vector, so the product y * x * z turns about z first.
    if (deg.y != 0.f) q = Axis(deg.y * Mathf::DEG2RAD, 0, 1, 0);
    if (deg.x != 0.f) q = q * Axis(deg.x * Mathf::DEG2RAD, 1, 0, 0);
    if (deg.z != 0.f) q = q * Axis(deg.z * Mathf::DEG2RAD, 0, 0, 1);
    return q;
}

Vector3 ToEuler(const Quaternion& qIn) {
    Quaternion q = Normalize(qIn);
    double x = q.x, y = q.y, z = q.z, w = q.w;
    // For q = qy*qx*qz the rotation matrix element m12 (row 1, col 2) is -sin(pitch).
    double sinX = 2.0 * (w * x - y * z);
    double ex, ey, ez;
    if (sinX > 0.999999) {
        // Within about 0.08 degrees of +90 pitch, heading and roll turn about the same line, so
        // roll is set to 0 and the heading takes their difference.
        ex = M_PI / 2;
        ey = 2.0 * std::atan2(y, w);
        ez = 0.0;
    } else if (sinX < -0.999999) {
        ex = -M_PI / 2;
        ey = -2.0 * std::atan2(y, w);
        ez = 0.0;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0 * (w * y + x * z), 1.0 - 2.0 * (x * x + y * y));
        ez = std::atan2(2.0 * (w * z + x * y), 1.0 - 2.0 * (x * x + z * z));
    }
    constexpr double R2D = 180.0 / M_PI;
    return {WrapDegrees(static_cast<float>(ex * R2D)), WrapDegrees(static_cast<float>(ey * R2D)),
            WrapDegrees(static_cast<float>(ez * R2D))};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = Vec::Normalized(axis);
    if (Vec::SqrMagnitude(n) == 0.f) return Identity();
    return Axis(degrees * Mathf::DEG2RAD, n.x, n.y, n.z);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Vec::Normalized(forward);
    if (Vec::SqrMagnitude(f) == 0.f) return Identity();
    Vector3 r = Vec::Normalized(Vec::Cross(up, f));
    // Forward parallel to up: no roll is defined, take the shortest turn from +z.
    if (Vec::SqrMagnitude(r) == 0.f) return FromToRotation(Vec::Forward(), f);
    // f and r are perpendicular unit vectors, so u needs no normalising and the three columns form
    // the pure rotation that quat_cast requires.
    Vector3 u = Vec::Cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return Normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Vec::Normalized(from), b = Vec::Normalized(to);
    if (Vec::SqrMagnitude(a) == 0.f || Vec::SqrMagnitude(b) == 0.f) return Identity();
    float d = Mathf::Clamp(Vec::Dot(a, b), -1.f, 1.f);
    if (d > 0.999999f) return Identity();
    if (d < -0.999999f) {
        // Opposite directions have a vanishing cross product, and any axis perpendicular to a
        // serves for the half turn. The second choice covers a lying along x, where the first
        // product is near zero.
        Vector3 axis = Vec::Cross(Vec::Right(), a);
        if (Vec::SqrMagnitude(axis) < 1e-6f) axis = Vec::Cross(Vec::Up(), a);
        return AngleAxis(180.f, axis);
    }
    Vector3 c = Vec::Cross(a, b);
    // d is the cosine and the length of c the sine of the angle, so (1 + d, c) is a multiple of
    // the half-angle quaternion. At 90 degrees, (1, 1) normalises to (0.7071, 0.7071).
    return Normalize(Quaternion(1.f + d, c.x, c.y, c.z));
}

Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float dot = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    // Negating b keeps its rotation but makes the blend take the shorter way round.
    Quaternion bb = dot < 0.f ? -b : b;
    Quaternion r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t);
    return Normalize(r);
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    float dot = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    Quaternion bb = b;
    if (dot < 0.f) { bb = -b; dot = -dot; }
    // For rotations less than about 3.6 degrees apart, sin(theta) nears zero, so the linear blend
    // avoids dividing by it.
    if (dot > 0.9995f) return LerpUnclamped(a, bb, t);
    double theta = std::acos(static_cast<double>(dot));
    double s = std::sin(theta);
    float wa = static_cast<float>(std::sin((1.0 - t) * theta) / s);
    float wb = static_cast<float>(std::sin(t * theta) / s);
    return Normalize(Quaternion(a.w * wa + bb.w * wb, a.x * wa + bb.x * wb, a.y * wa + bb.y * wb, a.z * wa + bb.z * wb));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // The dot product is the cosine of half the angle, and its absolute value makes q and -q
    // coincide. Differences under about 0.16 degrees report 0.
    float dot = std::fabs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z);
    if (dot > 1.f - 1e-6f) return 0.f;
    return 2.f * Mathf::Acos(Mathf::Clamp(dot, 0.f, 1.f)) * Mathf::RAD2DEG;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Avoids a division by zero and snaps to the target. Otherwise a step of 30 out of 90 degrees
    // gives t = 1/3, and Slerp clamps a negative t to 0.
    if (angle == 0.f) return to;
    return Slerp(from, to, std::fmin(1.f, maxDegrees / angle));
}

}  // namespace Quat

}  // namespace Ink
