/*
 * Computes vector, angle, circle and colour values, keeping nothing between calls. Most results
 * depend on the arguments alone, but MoveInCircle also reads the frame time and MakeRandomColour
 * draws from the shared generator. Some functions build on others: MapFloatClamped clamps what
 * MapFloatUnclamped returns, and MakeRandomColour goes through HsvToColour, which folds its hue
 * with NormalizeAngle. The mapping functions divide by the input range unguarded, so callers must
 * pass two different input ends; KeyInterpolate alone handles equal ones.
 */
#include "motion/MathHelper.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace TamGameplay {

using Ink::Mathf::Atan2;
using Ink::Mathf::Cos;
using Ink::Mathf::Sin;
using Ink::Vector2;
using Ink::Vector3;

Vector2 MathHelper::Abs(const Vector2& v) { return {std::fabs(v.x), std::fabs(v.y)}; }
Vector3 MathHelper::Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
Ink::Vector4 MathHelper::Abs(const Ink::Vector4& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z), std::fabs(v.w)};
}

float MathHelper::MapFloatUnclamped(float value, float inMin, float inMax, float outMin, float outMax) {
    // Mapping 5 from 0..10 onto 100..200 gives 5 * 100 / 10 + 100 = 150; a value of 12 runs past
    // the end to 220.
    return (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

float MathHelper::MapFloatClamped(float value, float inMin, float inMax, float outMin, float outMax) {
    float mapped = MapFloatUnclamped(value, inMin, inMax, outMin, outMax);
    // A reversed output range (outMin > outMax) clamps to the same interval read the other way.
    float lo = std::min(outMin, outMax);
    float hi = std::max(outMin, outMax);
    // NaN fails both comparisons and is returned as it is.
    if (mapped < lo) return lo;
    if (mapped > hi) return hi;
    return mapped;
}

float MathHelper::Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

float MathHelper::KeyInterpolate(float key, float minKey, float maxKey, float minValue, float maxValue) {
    // Equal keys would divide by zero: the value steps at the key instead of turning NaN.
    float t = maxKey == minKey ? (key < minKey ? 0.f : 1.f) : Ink::Mathf::Clamp01((key - minKey) / (maxKey - minKey));
    // A reversed key range works too: key 5 between minKey 10 and maxKey 0 gives -5 / -10 = 0.5.
    return minValue + (maxValue - minValue) * t;
}

int64_t MathHelper::LongPower(int64_t a, uint64_t n) {
    // Unsigned arithmetic wraps without undefined behaviour; squaring keeps huge n cheap.
    uint64_t base = static_cast<uint64_t>(a);
    uint64_t result = 1;
    while (n > 0) {
        // Each set bit of n multiplies in the matching square: for 3 to the power 5 (binary 101),
        // result takes 3, skips 9, then takes 81, giving 243.
        if (n & 1u) result *= base;
        base *= base;
        n >>= 1;
    }
    return static_cast<int64_t>(result);
}

float MathHelper::AngleBetween(const Vector2& vec1, const Vector2& vec2) {
    Vector2 d = vec2 - vec1;
    float length = Ink::Vec::Magnitude(d);
    float angle = 0.f;
    // Rounding can push d.x / length just past 1, where the arc cosine is undefined, hence the
    // clamp. Coinciding points skip this and keep angle 0. Acos covers 0 to 180 degrees, so the
    // sign has to come from y: from (0, 0) to (0, -2) it gives 90, returned as -90.
    if (length >= 1e-15f) angle = Ink::Mathf::Acos(Ink::Mathf::Clamp(d.x / length, -1.f, 1.f)) * Ink::Mathf::RAD2DEG;
    return vec2.y < vec1.y ? -angle : angle;
}

float MathHelper::AngleBetween3D(const Vector3& vec1, const Vector3& vec2) {
    Vector3 d = vec2 - vec1;
    float angle = Ink::Vec::Angle(Ink::Vec::Right(), Vector3(d.x, d.y, 0.f));
    return vec2.z < vec1.z ? -angle : angle;
}

Vector3 MathHelper::DirectionTo(const Vector3& from, const Vector3& target) {
    Vector3 d = target - from;
    return d / Ink::Vec::Magnitude(d);
}

Vector3 MathHelper::PerpendicularVector2D(const Vector3& v, bool left) {
    return left ? Vector3(v.y, -v.x, 0.f) : Vector3(-v.y, v.x, 0.f);
}

Vector3 MathHelper::RotateDirectionByAngle(const Vector3& direction, float angle) {
    return Ink::Quat::AngleAxis(angle, Ink::Vec::Forward()) * direction;
}

Ink::Quaternion MathHelper::LookAt2D(const Vector3& from, const Vector3& target) {
    float degrees = Atan2(from.y - target.y, from.x - target.x) * Ink::Mathf::RAD2DEG - 90.f;
    return Ink::Quat::AngleAxis(degrees, Ink::Vec::Forward());
}

float MathHelper::AngleOnCircle(const Vector2& centre, const Vector2& point) {
    return Atan2(point.y - centre.y, point.x - centre.x);
}

float MathHelper::AngleOnCircle3D(const Vector3& centre, const Vector3& point) {
    return Atan2(point.z - centre.z, point.x - centre.x);
}

Vector3 MathHelper::MoveInCircle(const Vector3& centre, float radius, float angleOnCircle, float angularVelocity,
                                 bool clockWise) {
    // The advanced angle is not handed back, so the caller must advance its own angleOnCircle or
    // the point stays near the same place. At 2 rad/s and a 0.5 s frame the angle moves by 1
    // radian.
    float a = angleOnCircle + (clockWise ? -1.f : 1.f) * angularVelocity * Ink::Time::deltaTime();
    return {centre.x + radius * Cos(a), centre.y + radius * Sin(a), 0.f};
}

Vector3 MathHelper::MoveInCircleByAngle3D(const Vector3& centre, float startAngle, float angle) {
    // The height is set to 0, not taken from the centre.
    return {centre.x + Cos(startAngle + angle), 0.f, centre.z + Sin(startAngle + angle)};
}

Vector3 MathHelper::PointOnCircle(const Vector3& centre, float angle) {
    return {centre.x + Cos(angle), centre.y + Sin(angle), 0.f};
}

Vector3 MathHelper::PointOnCircle3D(const Vector3& centre, float angle) {
    return {centre.x + Cos(angle), 0.f, centre.z + Sin(angle)};
}

Vector3 MathHelper::RotateByAngle(const Vector3& v, float angle) {
    // Just the heading survives: the vector's length and its y are dropped.
    float a = Atan2(v.z, v.x);
    return {Cos(a + angle), 0.f, Sin(a + angle)};
}

Ink::Transform* MathHelper::GetClosest(const Vector3& point, const std::vector<Ink::Transform*>& transforms,
                                       float maxDistance) {
    Ink::Transform* best = nullptr;
    // Starting from maxDistance lets one comparison serve as both range limit and nearest test; a
    // transform at exactly maxDistance is left out.
    float bestDistance = maxDistance;
    for (Ink::Transform* t : transforms) {
        if (!t) continue;
        float d = Ink::Vec::Distance(point, t->position());
        if (d < bestDistance) {
            best = t;
            bestDistance = d;
        }
    }
    return best;
}

Vector3 MathHelper::GetClosest(const Vector3& point, const std::vector<Vector3>& points) {
    Vector3 best(-INFINITY);
    float bestSqr = INFINITY;
    for (const Vector3& p : points) {
        // Squared distances order the points the same way as distances, without a square root.
        float d = Ink::Vec::SqrMagnitude(p - point);
        if (d < bestSqr) {
            best = p;
            bestSqr = d;
        }
    }
    return best;
}

float MathHelper::NormalizeAngle(float eulerAngle) {
    // fmod keeps the sign of its input, so -30 stays -30 and needs the added turn to become 330.
    float r = std::fmod(eulerAngle, 360.f);
    if (r < 0.f) r += 360.f;
    // A tiny negative remainder plus 360 rounds to 360 in float.
    if (r >= 360.f) r = 0.f;
    return r;
}

float MathHelper::ClampAngle(float angle, float min, float max) {
    // k is the whole number of turns that brings the range nearest to the angle. For 300 in [-45,
    // 45], floor((300 + 180) / 360) is 1, so k is 360 and the angle clamps to 315. The result
    // stays in the angle's own turn and is not reduced to [min, max].
    float k = std::floor((angle - ((min + max) * 0.5f - 180.f)) / 360.f) * 360.f;
    return Ink::Mathf::Clamp(angle, k + min, k + max);
}

Ink::Quaternion MathHelper::RoundRotation2D(const Ink::Quaternion& rotation, float anglePrecision) {
    float z = Ink::Quat::ToEuler(rotation).z;
    float lo = std::floor(z / anglePrecision) * anglePrecision;
    float hi = std::ceil(z / anglePrecision) * anglePrecision;
    // With a precision of 45, a z of 50 lies between 45 and 90 and goes to 45; a tie such as 67.5
    // takes the upper one. The precision must not be 0, as it is a divisor.
    float chosen = std::fabs(lo - z) < std::fabs(hi - z) ? lo : hi;
    return Ink::Quat::AngleAxis(chosen, Ink::Vec::Forward());
}

Vector3 MathHelper::LimitMagnitude(const Vector3& v, float maxMagnitude) {
    // Comparing squares saves a square root for vectors already short enough.
    if (Ink::Vec::SqrMagnitude(v) <= maxMagnitude * maxMagnitude) return v;
    return Ink::Vec::Normalized(v) * maxMagnitude;
}

Ink::Color MathHelper::MakeRandomColour() {
    float hue = Ink::Random::Range(0.f, 0.8f);
    float saturation = Ink::Random::Range(0.5f, 0.8f);
    float value = Ink::Random::Range(0.8f, 1.f);
    return HsvToColour(hue, saturation, value);
}

Ink::Color MathHelper::HsvToColour(float hue, float saturation, float value) {
    // The hue becomes a position in [0, 6), one unit per sector; a hue of 1 wraps to 0. Hue 0.5
    // with full saturation and value gives sector 3, f = 0, p = 0 and q = 1, hence (0, 1, 1).
    float h = NormalizeAngle(hue * 360.f) / 60.f;
    int sector = static_cast<int>(h);
    float f = h - static_cast<float>(sector);
    float p = value * (1.f - saturation);
    float q = value * (1.f - saturation * f);
    float t = value * (1.f - saturation * (1.f - f));
    switch (sector) {
        case 0: return {value, t, p, 1.f};
        case 1: return {q, value, p, 1.f};
        case 2: return {p, value, t, 1.f};
        case 3: return {p, q, value, 1.f};
        case 4: return {t, p, value, 1.f};
        default: return {value, p, q, 1.f};
    }
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // tolower is undefined for negative values other than EOF, so a signed char has to pass
    // through unsigned char first.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

Ink::Color MathHelper::HexToColor(const std::string& hexCode) {
    const size_t n = hexCode.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return Ink::Color::Clear();
    int digits[8] = {0, 0, 0, 0, 0, 0, 15, 15};
    for (size_t i = 0; i < n; ++i) {
        // A leading "#" is not a digit, so the code must come without it: "#F80" has an accepted
        // length but yields the clear colour.
        int d = HexDigit(hexCode[i]);
        if (d < 0) return Ink::Color::Clear();
        digits[i] = d;
    }
    int channel[4];
    for (int c = 0; c < 4; ++c) {
        // Codes of three or six digits carry no alpha, so channel 3 becomes 255, fully opaque.
        bool hasChannel = n == 3 || n == 6 ? c < 3 : true;
        if (!hasChannel) { channel[c] = 255; continue; }
        // Short forms repeat each digit: #F80 is #FF8800.
        channel[c] = n <= 4 ? digits[c] * 17 : digits[2 * c] * 16 + digits[2 * c + 1];
    }
    return {channel[0] / 255.f, channel[1] / 255.f, channel[2] / 255.f, channel[3] / 255.f};
}

std::string MathHelper::ColorToHex(const Ink::Color& colour) {
    static const char* DIGITS = "0123456789ABCDEF";
    std::string out;
    for (float channel : {colour.r, colour.g, colour.b, colour.a}) {
        // NaN reads as 0 so the cast below stays defined.
        int v = std::isnan(channel) ? 0 : static_cast<int>(Ink::Mathf::Clamp01(channel) * 255.f);
        // v lies in 0..255, so shift and mask give its two hex digits. The cast above truncates:
        // 0.5 becomes 127, written "7F".
        out += DIGITS[v >> 4];
        out += DIGITS[v & 15];
    }
    return out;
}

bool MathHelper::AreColoursEqual(const Ink::Color& c1, const Ink::Color& c2, float tolerance) {
    // The comparison is strict, so with a tolerance of 0 even identical colours count as
    // different.
    return std::fabs(c1.r - c2.r) < tolerance && std::fabs(c1.g - c2.g) < tolerance &&
           std::fabs(c1.b - c2.b) < tolerance && std::fabs(c1.a - c2.a) < tolerance;
}

}  // namespace TamGameplay
