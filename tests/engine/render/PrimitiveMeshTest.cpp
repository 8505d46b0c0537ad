/*
 * Checks the built-in primitive meshes for size, centring, winding and normals. Each test takes
 * its shared mesh data from PrimitiveMesh::Get and reads the vertices and indices without changing
 * them.
 */
#include "engine/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

namespace Ink {
namespace {

struct Extent { PrimitiveType type; Vector3 size; };

TEST(PrimitiveMesh, SizesFollowThePrimitiveConventions) {
    const Extent extents[] = {
        {PrimitiveType::Cube, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}}, {PrimitiveType::Cylinder, {1, 2, 1}},
        {PrimitiveType::Capsule, {1, 2, 1}},  {PrimitiveType::Plane, {10, 0, 10}}, {PrimitiveType::Quad, {1, 1, 0}},
    };
    for (const Extent& e : extents) {
        SCOPED_TRACE(PrimitiveMesh::Name(e.type));
        const MeshData& mesh = PrimitiveMesh::Get(e.type);
        ASSERT_FALSE(mesh.indices.empty());
        // The bounds start inside out, beyond any vertex, so the first vertex replaces both.
        Vector3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        EXPECT_TRUE(Vec::Approximately(hi - lo, e.size, 1e-4f));
        // The centre is (hi + lo) / 2, so a zero sum means the mesh is centred on the origin.
        EXPECT_TRUE(Vec::Approximately(hi + lo, Vector3(0.f), 1e-4f));  // centred
    }
}

// Front faces wind clockwise seen from outside: in numbers, cross(b - a, c - a) points outwards.
TEST(PrimitiveMesh, TrianglesFaceOutwardsWithUnitNormals) {
    for (int t = 0; t < PRIMITIVE_TYPE_COUNT; ++t) {
        auto type = static_cast<PrimitiveType>(t);
        SCOPED_TRACE(PrimitiveMesh::Name(type));
        const MeshData& mesh = PrimitiveMesh::Get(type);
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        int inward = 0;
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            // The at() calls throw on an index past the vertex list, so a bad index fails the test
            // instead of reading stray memory.
            const MeshVertex& a = mesh.vertices.at(mesh.indices[i]);
            const MeshVertex& b = mesh.vertices.at(mesh.indices[i + 1]);
            const MeshVertex& c = mesh.vertices.at(mesh.indices[i + 2]);
            Vector3 face = Vec::Cross(b.position - a.position, c.position - a.position);
            // The three vertex normals are summed as the outward direction, which also works on
            // curved surfaces. A triangle without area has a zero cross product and counts as
            // inward, so such triangles fail as well.
            if (Vec::Dot(face, a.normal + b.normal + c.normal) <= 0.f) ++inward;
        }
        EXPECT_EQ(inward, 0);
        for (const MeshVertex& v : mesh.vertices) {
            ASSERT_NEAR(Vec::Magnitude(v.normal), 1.f, 1e-4f);
            ASSERT_NEAR(Vec::Magnitude(v.smoothNormal), 1.f, 1e-4f);
        }
    }
}

// The cube is centred, so the direction from the origin to a corner is the same for the faces that
// meet there. Corner (0.5, 0.5, 0.5) gives about 0.577 on each axis.
TEST(PrimitiveMesh, CubeCornersShareOneOutlineNormal) {
    const MeshData& cube = PrimitiveMesh::Get(PrimitiveType::Cube);
    for (const MeshVertex& v : cube.vertices) {
        // A split normal at a hard edge would open gaps in the grown outline shell.
        EXPECT_TRUE(Vec::Approximately(v.smoothNormal, Vec::Normalized(v.position), 1e-4f));
    }
    EXPECT_TRUE(Vec::Approximately(PrimitiveMesh::Get(PrimitiveType::Quad).vertices[0].normal, Vec::Back()));
    EXPECT_TRUE(Vec::Approximately(PrimitiveMesh::Get(PrimitiveType::Plane).vertices[0].normal, Vec::Up()));
}

}  // namespace
}  // namespace Ink
