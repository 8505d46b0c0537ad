/*
 * Describes collision shapes and builds the matching Bullet objects. The ShapeDesc factories only
 * record sizes, without checking them; IsValidShape does the checking, and CreateShape relies on
 * it having passed. Descriptions use full outer sizes, which the builders convert to the half
 * extents and straight lengths Bullet expects.
 */
#include "engine/physics/BulletShapes.h"

#include "engine/physics/BulletConvert.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <algorithm>
#include <cmath>

namespace Ink {

// The size is the full edge length along each axis; CreateShape halves it.
ShapeDesc ShapeDesc::Box(const Vector3& size) {
    ShapeDesc d;
    d.type = ShapeType::Box;
    d.size = size;
    return d;
}

ShapeDesc ShapeDesc::Sphere(float radius) {
    ShapeDesc d;
    d.type = ShapeType::Sphere;
    d.radius = radius;
    return d;
}

// The height runs from tip to tip and includes both round caps.
ShapeDesc ShapeDesc::Capsule(float radius, float height, Axis axis) {
    ShapeDesc d;
    d.type = ShapeType::Capsule;
    d.radius = radius;
    d.height = height;
    d.axis = axis;
    return d;
}

ShapeDesc ShapeDesc::Cylinder(float radius, float height, Axis axis) {
    ShapeDesc d;
    d.type = ShapeType::Cylinder;
    d.radius = radius;
    d.height = height;
    d.axis = axis;
    return d;
}

ShapeDesc ShapeDesc::ConvexMesh(std::vector<Vector3> points) {
    ShapeDesc d;
    d.type = ShapeType::ConvexMesh;
    d.points = std::move(points);
    return d;
}

namespace PhysicsDetail {
namespace {

// Bullet keeps box and cylinder shapes inside their margin; a small margin keeps thin shapes valid.
constexpr float DEFAULT_MARGIN = 0.04f;
// Unlike a box or cylinder, a hull gets its margin added outside its points, so a mesh collides
// slightly larger than drawn.
constexpr float HULL_MARGIN = 0.01f;

// The finite check is there for infinity; NaN would already fail the comparison.
bool Positive(float v) { return std::isfinite(v) && v > 0.f; }

// Takes a quarter of the thinnest half extent, up to the default. A slab 0.1 thick has a half
// extent of 0.05 and gets 0.0125; a unit cube would get 0.125 and is capped at 0.04.
float MarginFor(const btVector3& halfExtents) {
    return std::min(DEFAULT_MARGIN, 0.25f * halfExtents[halfExtents.minAxis()]);
}

std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, Axis axis) {
    // Bullet's height is the straight part between the caps.
    float straight = std::max(0.f, height - 2.f * radius);
    // Radius 0.5 and height 2 leave a straight part of 1. A height below twice the radius leaves
    // 0, which makes a sphere of that radius, taller than the height asked for.
    switch (axis) {
    case Axis::X: return std::make_unique<btCapsuleShapeX>(radius, straight);
    case Axis::Z: return std::make_unique<btCapsuleShapeZ>(radius, straight);
    default: return std::make_unique<btCapsuleShape>(radius, straight);
    }
}

std::unique_ptr<btCollisionShape> MakeCylinder(float radius, float height, Axis axis) {
    float h = 0.5f * height;
    std::unique_ptr<btCylinderShape> shape;
    // Bullet takes half extents here, so the half height goes on the cylinder's own axis and the
    // radius on the other two.
    switch (axis) {
    case Axis::X: shape = std::make_unique<btCylinderShapeX>(btVector3(h, radius, radius)); break;
    case Axis::Z: shape = std::make_unique<btCylinderShapeZ>(btVector3(radius, radius, h)); break;
    default: shape = std::make_unique<btCylinderShape>(btVector3(radius, h, radius)); break;
    }
    shape->setMargin(std::min(DEFAULT_MARGIN, 0.25f * std::min(radius, h)));
    return shape;
}

std::unique_ptr<btCollisionShape> MakeHull(const std::vector<Vector3>& points) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false skips recomputing the bounds for each added point; the single recalcLocalAabb
    // call after the loop is then required, or the bounds would not match the points.
    for (const Vector3& p : points) hull->addPoint(ToBt(p), false);
    hull->recalcLocalAabb();
    hull->setMargin(HULL_MARGIN);
    return hull;
}

}  // namespace

bool IsValidShape(const ShapeDesc& shape) {
    switch (shape.type) {
    case ShapeType::Box: return Positive(shape.size.x) && Positive(shape.size.y) && Positive(shape.size.z);
    case ShapeType::Sphere: return Positive(shape.radius);
    case ShapeType::Capsule:
    case ShapeType::Cylinder: return Positive(shape.radius) && Positive(shape.height);
    case ShapeType::ConvexMesh:
        // One NaN or infinite coordinate rejects the whole mesh. Flat or very small point sets are
        // accepted.
        return !shape.points.empty() && std::all_of(shape.points.begin(), shape.points.end(), [](const Vector3& p) {
            return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
        });
    }
    // A type without a case above is invalid, in line with CreateShape returning null for it.
    return false;
}

std::unique_ptr<btCollisionShape> CreateShape(const ShapeDesc& shape) {
    switch (shape.type) {
    case ShapeType::Box: {
        btVector3 half = ToBt(shape.size * 0.5f);
        auto box = std::make_unique<btBoxShape>(half);
        box->setMargin(MarginFor(half));
        return box;
    }
    case ShapeType::Sphere: return std::make_unique<btSphereShape>(shape.radius);
    case ShapeType::Capsule: return MakeCapsule(shape.radius, shape.height, shape.axis);
    case ShapeType::Cylinder: return MakeCylinder(shape.radius, shape.height, shape.axis);
    case ShapeType::ConvexMesh: return MakeHull(shape.points);
    }
    return nullptr;
}

}  // namespace PhysicsDetail
}  // namespace Ink
