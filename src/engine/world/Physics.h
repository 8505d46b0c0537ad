#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Ray.h"

namespace Ink {

class Collider;
class Rigidbody;
class Transform;

/// A ray or query hit, as components.
struct RaycastInfo {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;  // the collider's transform
    Vector3 point{0.f};
    Vector3 normal{0.f};
    float distance = 0.f;
};

/// Scene queries over the colliders of all loaded scenes. Results are valid for the current call.
class Physics {
public:
    static constexpr float INFINITE_DISTANCE = 1e30f;

    /// Nearest hit along the ray; false when nothing is hit.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastInfo& hit,
                        float maxDistance = INFINITE_DISTANCE, uint32_t layerMask = ALL_LAYERS, bool hitTriggers = true);
    static bool Raycast(const Ray& ray, RaycastInfo& hit, float maxDistance = INFINITE_DISTANCE,
                        uint32_t layerMask = ALL_LAYERS, bool hitTriggers = true);
    /// Every collider the ray crosses, nearest first.
    static std::vector<RaycastInfo> RaycastAll(const Ray& ray, float maxDistance = INFINITE_DISTANCE,
                                               uint32_t layerMask = ALL_LAYERS, bool hitTriggers = true);
    /// Colliders overlapping the sphere.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask = ALL_LAYERS);
    /// Whether collider a placed at (posA, rotA) penetrates collider b at (posB, rotB); on true,
    /// moving a by direction × distance separates them.
    static bool ComputePenetration(const Collider* a, const Vector3& posA, const Quaternion& rotA, const Collider* b,
                                   const Vector3& posB, const Quaternion& rotB, Vector3& direction, float& distance);
    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    /// Turns collisions between two layers on (false) or off (true).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
};

}  // namespace Ink
