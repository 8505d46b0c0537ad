#pragma once
// The built-in meshes, generated once on first use and shared by every backend.
#include "engine/base/Math.h"

#include <cstdint>
#include <vector>

namespace Ink {

/// Sizes follow the usual primitive conventions so authored scales carry over:
/// Cube 1×1×1; Sphere diameter 1; Cylinder and Capsule diameter 1, height 2 along y;
/// Plane 10×10 in x–z facing +y; Quad 1×1 in x–y facing −z (towards a default camera). All centred.
enum class PrimitiveType : uint8_t { Cube, Sphere, Cylinder, Capsule, Plane, Quad };
inline constexpr int PRIMITIVE_TYPE_COUNT = 6;

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector3 smoothNormal;  // mean normal of all vertices at this position: hard edges do not split outlines
};

/// Triangles wind clockwise seen from outside (left-handed front faces).
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
};

namespace PrimitiveMesh {
/// The shared mesh of a primitive; built on first call, valid for the whole program. Main thread.
const MeshData& Get(PrimitiveType type);
const char* Name(PrimitiveType type);
}  // namespace PrimitiveMesh

}  // namespace Ink
