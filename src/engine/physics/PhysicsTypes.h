#pragma once
// Plain value types of the physics layer: handles, poses, descriptions, events and query results.
// Nothing here knows Bullet, so the component glue can include it freely.
#include "engine/base/Math.h"

#include <cstdint>
#include <vector>

namespace Ink {

/// Generational handle of a rigid body; zero generation is none, a destroyed body's id goes stale.
struct BodyId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool IsNone() const { return generation == 0; }
    bool operator==(const BodyId&) const = default;
};

/// Generational handle of a collider; same rules as BodyId.
struct ColliderId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool IsNone() const { return generation == 0; }
    bool operator==(const ColliderId&) const = default;
};

/// Position and rotation in world space (or relative to a body, where stated).
struct Pose {
    Vector3 position{0.f, 0.f, 0.f};
    Quaternion rotation{1.f, 0.f, 0.f, 0.f};
};

enum class BodyType : uint8_t { Dynamic, Kinematic, Static };

/// How AddForce/AddTorque read their vector: Force (N, over the next step), Acceleration (m/s²,
/// over the next step, mass ignored), Impulse (N·s, at once), VelocityChange (m/s, at once, mass ignored).
enum class ForceMode : uint8_t { Force, Acceleration, Impulse, VelocityChange };

enum class Axis : uint8_t { X, Y, Z };

/// Per-axis freezes in world axes, combined as bit flags.
enum class BodyConstraints : uint8_t {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = 0x07,
    FreezeRotation = 0x38,
    FreezeAll = 0x3F,
};
constexpr BodyConstraints operator|(BodyConstraints a, BodyConstraints b) {
    return static_cast<BodyConstraints>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasConstraint(BodyConstraints set, BodyConstraints flag) {
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(flag)) == static_cast<uint8_t>(flag);
}

enum class ShapeType : uint8_t { Box, Sphere, Capsule, Cylinder, ConvexMesh };

/// Shape of a collider or of a query, in its own space (centred on its pose).
struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    Vector3 size{1.f, 1.f, 1.f};  // box: full extents
    float radius = 0.5f;           // sphere, capsule, cylinder
    float height = 2.f;            // capsule (caps included) and cylinder, along axis
    Axis axis = Axis::Y;           // capsule and cylinder
    std::vector<Vector3> points;   // convex mesh: the hull of these points

    static ShapeDesc Box(const Vector3& size);
    static ShapeDesc Sphere(float radius);
    static ShapeDesc Capsule(float radius, float height, Axis axis = Axis::Y);
    static ShapeDesc Cylinder(float radius, float height, Axis axis = Axis::Y);
    static ShapeDesc ConvexMesh(std::vector<Vector3> points);
};

/// How the two colliders of a contact combine a material value. When their modes differ, the later
/// one in this list wins.
enum class CombineMode : uint8_t { Average, Minimum, Multiply, Maximum };

/// Surface of a collider. The defaults give every pair the friction 0.25 and no bounce.
struct PhysicsMaterial {
    float friction = 0.25f;  // >= 0
    float bounciness = 0.f;  // 0 (no bounce) .. 1 (keeps all speed)
    CombineMode frictionCombine = CombineMode::Average;
    CombineMode bounceCombine = CombineMode::Average;
    bool operator==(const PhysicsMaterial&) const = default;
};

/// The value a contact uses: each collider's value, combined by the winning mode of the two.
float CombineMaterial(float a, CombineMode modeA, float b, CombineMode modeB);

struct BodyDesc {
    BodyType type = BodyType::Dynamic;
    Pose pose;                  // world pose of the body origin (the centre of mass unless one offset collider sets it)
    float mass = 1.f;           // kg, dynamic bodies only; must be > 0
    float linearDrag = 0.f;     // 1/s: each step scales velocity by max(0, 1 − drag·dt)
    float angularDrag = 0.05f;  // 1/s, as linearDrag for the angular velocity
    BodyConstraints constraints = BodyConstraints::None;
    bool useGravity = true;
    bool neverSleep = false;    // stays awake however still it is
    uint64_t userId = 0;        // opaque to the physics layer; reported back in events and hits
};

struct ColliderDesc {
    ShapeDesc shape;
    Pose pose;          // world pose when the collider has no body, else its offset from the body origin
    uint8_t layer = 0;  // 0..31, looked up in the world's layer matrix
    bool isTrigger = false;
    bool enabled = true;
    PhysicsMaterial material;
    uint64_t userId = 0;
};

/// One pair of colliders that started or stopped touching in the last step. A is the collider with
/// the lower index. Bodies are none for colliders without a movable (dynamic or kinematic) body.
struct ContactEvent {
    ColliderId colliderA, colliderB;
    BodyId bodyA, bodyB;
    uint64_t colliderUserA = 0, colliderUserB = 0;
    uint64_t bodyUserA = 0, bodyUserB = 0;
    Vector3 point{0.f};             // world contact point (deepest point of the pair); zero on exit
    Vector3 normal{0.f};            // unit, pointing from B towards A; zero on exit and for triggers
    Vector3 relativeVelocity{0.f};  // velocity of A minus velocity of B at the point before the step, m/s
    Vector3 impulse{0.f};           // normal impulse the solver applied to A in the step, N·s
};

struct RaycastHit {
    ColliderId collider;
    BodyId body;
    uint64_t colliderUserId = 0;
    uint64_t bodyUserId = 0;
    Vector3 point{0.f};
    Vector3 normal{0.f};
    float distance = 0.f;  // along the unit ray direction, m
};

/// A collider that a query shape penetrates: moving the query shape by direction × depth separates them.
struct OverlapHit {
    ColliderId collider;
    BodyId body;
    uint64_t colliderUserId = 0;
    uint64_t bodyUserId = 0;
    Vector3 direction{0.f};
    float depth = 0.f;
};

inline constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;

/// Which colliders a query sees: those whose layer bit is in layerMask, triggers only when asked.
struct QueryFilter {
    uint32_t layerMask = ALL_LAYERS;
    bool hitTriggers = true;
};

}  // namespace Ink
