#pragma once
// Shared vector, angle, circle, colour and interpolation functions. Circle functions work in
// radians, rotation functions in degrees; "horizontal" is the x–z plane.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace Ink {
class Transform;
}

namespace TamGameplay {

class MathHelper {
public:
    MathHelper() = delete;

    /// Component-wise absolute value.
    static Ink::Vector2 Abs(const Ink::Vector2& v);
    static Ink::Vector3 Abs(const Ink::Vector3& v);
    static Ink::Vector4 Abs(const Ink::Vector4& v);

    /// Maps value from [inMin, inMax] onto [outMin, outMax] without clamping.
    static float MapFloatUnclamped(float value, float inMin, float inMax, float outMin, float outMax);
    /// As MapFloatUnclamped, then clamped into the output range (either order of its ends).
    static float MapFloatClamped(float value, float inMin, float inMax, float outMin, float outMax);
    /// (value − from1)/(to1 − from1)·(to2 − from2) + from2.
    static float Remap(float value, float from1, float to1, float from2, float to2);
    /// minValue..maxValue by the key's clamped position in minKey..maxKey; equal keys give a step at the key.
    static float KeyInterpolate(float key, float minKey, float maxKey, float minValue, float maxValue);
    /// a to the power n, wrapping on overflow (1 for n = 0).
    static int64_t LongPower(int64_t a, uint64_t n);

    /// Signed angle in degrees from +x to vec2 − vec1; negative when vec2 lies below vec1.
    static float AngleBetween(const Ink::Vector2& vec1, const Ink::Vector2& vec2);
    /// Angle in degrees from +x to the x–y part of vec2 − vec1; negative when vec2.z < vec1.z.
    static float AngleBetween3D(const Ink::Vector3& vec1, const Ink::Vector3& vec2);
    /// Unit vector from from towards target; the points must differ.
    static Ink::Vector3 DirectionTo(const Ink::Vector3& from, const Ink::Vector3& target);
    /// The vector turned a quarter about z: left (v.y, −v.x, 0), else (−v.y, v.x, 0).
    static Ink::Vector3 PerpendicularVector2D(const Ink::Vector3& vector, bool left = true);
    /// The direction rotated by angle degrees about the z axis.
    static Ink::Vector3 RotateDirectionByAngle(const Ink::Vector3& direction, float angle);
    /// Rotation about z that turns +y from from towards target (2-D look).
    static Ink::Quaternion LookAt2D(const Ink::Vector3& from, const Ink::Vector3& target);
    /// Angle of point around centre in the x–y plane, radians.
    static float AngleOnCircle(const Ink::Vector2& centre, const Ink::Vector2& point);
    /// Angle of point around centre in the x–z plane, radians.
    static float AngleOnCircle3D(const Ink::Vector3& centre, const Ink::Vector3& point);
    /// Next point on a circle in the x–y plane after one frame at angularVelocity rad/s.
    static Ink::Vector3 MoveInCircle(const Ink::Vector3& centre, float radius, float angleOnCircle, float angularVelocity,
                                     bool clockWise = false);
    /// Point of the unit circle in the x–z plane around centre at startAngle + angle radians.
    static Ink::Vector3 MoveInCircleByAngle3D(const Ink::Vector3& centre, float startAngle, float angle);
    /// Point of the unit circle in the x–y plane around centre at angle radians.
    static Ink::Vector3 PointOnCircle(const Ink::Vector3& centre, float angle);
    /// Point of the unit circle in the x–z plane around centre at angle radians.
    static Ink::Vector3 PointOnCircle3D(const Ink::Vector3& centre, float angle);
    /// Unit horizontal vector whose heading is the vector's heading plus angle radians.
    static Ink::Vector3 RotateByAngle(const Ink::Vector3& vector, float angle);

    /// The transform nearest to point closer than maxDistance (first of equals), or none.
    static Ink::Transform* GetClosest(const Ink::Vector3& point, const std::vector<Ink::Transform*>& transforms,
                                      float maxDistance = INFINITY);
    /// The nearest point (first of equals); (−∞, −∞, −∞) for an empty list.
    static Ink::Vector3 GetClosest(const Ink::Vector3& point, const std::vector<Ink::Vector3>& points);

    /// The angle reduced into [0, 360) degrees.
    static float NormalizeAngle(float eulerAngle);
    /// The angle clamped into [min, max] taken in the turn nearest to the middle of the range.
    static float ClampAngle(float angle, float min, float max);
    /// Rotation about z by the rotation's z angle rounded to a multiple of anglePrecision degrees.
    static Ink::Quaternion RoundRotation2D(const Ink::Quaternion& rotation, float anglePrecision);
    /// v, shortened to maxMagnitude when longer.
    static Ink::Vector3 LimitMagnitude(const Ink::Vector3& v, float maxMagnitude);

    /// A random bright colour (hue 0–0.8, saturation 0.5–0.8, value 0.8–1) from the shared generator.
    static Ink::Color MakeRandomColour();
    /// RGB of a colour given as hue, saturation and value in [0, 1].
    static Ink::Color HsvToColour(float hue, float saturation, float value);
    /// The colour of "#" + hexCode (#RGB, #RGBA, #RRGGBB or #RRGGBBAA); (0, 0, 0, 0) when it does not parse.
    static Ink::Color HexToColor(const std::string& hexCode);
    /// Eight upper-case hex digits RRGGBBAA, channels clamped to [0, 1].
    static std::string ColorToHex(const Ink::Color& colour);
    /// True when every channel differs by less than tolerance.
    static bool AreColoursEqual(const Ink::Color& c1, const Ink::Color& c2, float tolerance = 0.02f);
};

}  // namespace TamGameplay
