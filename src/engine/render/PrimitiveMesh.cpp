/*
 * Generates the vertices and indices of the built-in shapes. Each Build function feeds a
 * MeshBuilder, which orients the triangles and, in Finish, works out the smooth normals; the round
 * shapes get their surface from Lathe. PrimitiveMesh::Get builds the whole set on its first call
 * and afterwards returns references into it.
 */
#include "engine/render/PrimitiveMesh.h"

#include <array>
#include <map>
#include <tuple>

namespace Ink {
namespace {

constexpr int SEGMENTS = 24;  // around the y axis
constexpr int RINGS = 16;     // pole to pole

class MeshBuilder {
public:
    uint16_t Vertex(const Vector3& p, const Vector3& n) {
        m_mesh.vertices.push_back({p, n, n});
        // Indices have 16 bits, which limits a mesh to 65536 vertices. The capsule, the largest
        // here, has 18 rings of 25, or 450.
        return static_cast<uint16_t>(m_mesh.vertices.size() - 1);
    }
    // Winding is derived from the vertex normals, so callers need not track it.
    void Triangle(uint16_t a, uint16_t b, uint16_t c) {
        const auto& v = m_mesh.vertices;
        Vector3 faceCross = Vec::Cross(v[b].position - v[a].position, v[c].position - v[a].position);
        // Drops triangles without area, such as those at a sphere's poles, where a whole ring
        // shrinks to one point.
        if (Vec::SqrMagnitude(faceCross) < 1e-12f) return;
        Vector3 outward = v[a].normal + v[b].normal + v[c].normal;
        // Swapping two corners turns the face's cross product to the side of the normals. Cap
        // passes its corners in the same order for both ends, so exactly one of them is flipped
        // here.
        if (Vec::Dot(faceCross, outward) < 0.f) std::swap(b, c);
        m_mesh.indices.insert(m_mesh.indices.end(), {a, b, c});
    }
    void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Averages the normals of vertices that share a position, compared after rounding to 1/10000.
    // A cube corner sums three face normals to (1, 1, 1) and gets about 0.577 per axis, so an
    // outline pushed along it does not split at the edges. The mesh is moved out, so the builder
    // is spent afterwards.
    MeshData Finish() {
        std::map<std::tuple<int, int, int>, Vector3> sums;
        auto key = [](const Vector3& p) {
            return std::make_tuple(static_cast<int>(std::lround(p.x * 1e4f)), static_cast<int>(std::lround(p.y * 1e4f)),
                                   static_cast<int>(std::lround(p.z * 1e4f)));
        };
        for (const auto& v : m_mesh.vertices) sums[key(v.position)] += v.normal;
        for (auto& v : m_mesh.vertices) {
            Vector3 s = Vec::Normalized(sums[key(v.position)]);
            v.smoothNormal = Vec::SqrMagnitude(s) > 0.f ? s : v.normal;
        }
        return std::move(m_mesh);
    }

private:
    MeshData m_mesh;
};

MeshData BuildCube() {
    MeshBuilder b;
    // Four vertices per face, 24 in all, let each face keep its own flat normal. For axis 0, u
    // runs along y and w along z, and c is the face's centre.
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.f, 1.f}) {
            Vector3 n(0.f);
            n[axis] = sign;
            Vector3 u(0.f), w(0.f);
            u[(axis + 1) % 3] = 0.5f;
            w[(axis + 2) % 3] = 0.5f;
            Vector3 c = n * 0.5f;
            b.Quad(b.Vertex(c - u - w, n), b.Vertex(c + u - w, n), b.Vertex(c + u + w, n), b.Vertex(c - u + w, n));
        }
    }
    return b.Finish();
}

// Rings of a surface of revolution, from the top down; each ring is (radius, y, normal y, normal radial).
struct Ring { float radius, y, normalY, normalRadial; };

// Joins neighbouring rings with quads. Each ring has SEGMENTS + 1 vertices, the last repeating the
// first, so that s + 1 is a valid index in every segment without wrapping.
void Lathe(MeshBuilder& b, const Ring* rings, int ringCount) {
    uint16_t previous = 0;
    for (int i = 0; i < ringCount; ++i) {
        uint16_t first = 0;
        for (int s = 0; s <= SEGMENTS; ++s) {
            // The modulo gives the closing vertex an angle of exactly 0, so its position equals
            // the first one's and Finish merges their normals.
            float phi = 2.f * Mathf::PI * static_cast<float>(s % SEGMENTS) / SEGMENTS;
            Vector3 radial(Mathf::Cos(phi), 0.f, Mathf::Sin(phi));
            Vector3 p = radial * rings[i].radius + Vector3(0.f, rings[i].y, 0.f);
            Vector3 n = radial * rings[i].normalRadial + Vector3(0.f, rings[i].normalY, 0.f);
            uint16_t index = b.Vertex(p, n);
            if (s == 0) first = index;
        }
        if (i > 0) {
            for (int s = 0; s < SEGMENTS; ++s) {
                auto top = static_cast<uint16_t>(previous + s), bottom = static_cast<uint16_t>(first + s);
                b.Quad(top, static_cast<uint16_t>(top + 1), static_cast<uint16_t>(bottom + 1), bottom);
            }
        }
        previous = first;
    }
}

// A sphere of radius 0.5 whose upper half is raised and lower half lowered by stretch.
MeshData BuildRounded(float stretch) {
    // With 16 rings the equator is i = 8. A capsule with stretch 0.5 gets one ring there at y =
    // 0.5 and another at -0.5, and its poles lie at 1 and -1. RINGS must be even for a ring to
    // fall on the equator. A sphere skips the second ring, which would only add a strip of no
    // height.
    std::vector<Ring> rings;
    for (int i = 0; i <= RINGS; ++i) {
        float theta = Mathf::PI * static_cast<float>(i) / RINGS;
        float ny = Mathf::Cos(theta), nr = Mathf::Sin(theta);
        bool upper = 2 * i <= RINGS;
        rings.push_back({0.5f * nr, 0.5f * ny + (upper ? stretch : -stretch), ny, nr});
        // The equator is doubled so the straight middle of a capsule has horizontal normals.
        if (stretch > 0.f && 2 * i == RINGS) rings.push_back({0.5f, -stretch, 0.f, 1.f});
    }
    MeshBuilder b;
    Lathe(b, rings.data(), static_cast<int>(rings.size()));
    return b.Finish();
}

// A fan around the centre with vertices of its own, not shared with the side wall, so the rim
// stays a hard edge in the shading. The radius of 0.5 must match the wall's.
void Cap(MeshBuilder& b, float y, float normalY) {
    uint16_t centre = b.Vertex({0.f, y, 0.f}, {0.f, normalY, 0.f});
    uint16_t first = 0;
    for (int s = 0; s <= SEGMENTS; ++s) {
        float phi = 2.f * Mathf::PI * static_cast<float>(s % SEGMENTS) / SEGMENTS;
        uint16_t index = b.Vertex({0.5f * Mathf::Cos(phi), y, 0.5f * Mathf::Sin(phi)}, {0.f, normalY, 0.f});
        if (s == 0) first = index;
    }
    for (int s = 0; s < SEGMENTS; ++s) b.Triangle(centre, static_cast<uint16_t>(first + s), static_cast<uint16_t>(first + s + 1));
}

MeshData BuildCylinder() {
    MeshBuilder b;
    const Ring side[] = {{0.5f, 1.f, 0.f, 1.f}, {0.5f, -1.f, 0.f, 1.f}};
    Lathe(b, side, 2);
    Cap(b, 1.f, 1.f);
    Cap(b, -1.f, -1.f);
    return b.Finish();
}

// The sheet has a single face, turned towards n. A half size of 5 makes the plane 10 by 10, and
// 0.5 makes the quad 1 by 1.
MeshData BuildFlat(float half, bool horizontal) {
    MeshBuilder b;
    auto at = [&](float u, float v) { return horizontal ? Vector3(u, 0.f, v) : Vector3(u, v, 0.f); };
    Vector3 n = horizontal ? Vec::Up() : Vec::Back();
    b.Quad(b.Vertex(at(-half, -half), n), b.Vertex(at(half, -half), n), b.Vertex(at(half, half), n),
           b.Vertex(at(-half, half), n));
    return b.Finish();
}

MeshData Build(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube: return BuildCube();
        case PrimitiveType::Sphere: return BuildRounded(0.f);
        case PrimitiveType::Cylinder: return BuildCylinder();
        case PrimitiveType::Capsule: return BuildRounded(0.5f);
        case PrimitiveType::Plane: return BuildFlat(5.f, true);
        case PrimitiveType::Quad: return BuildFlat(0.5f, false);
    }
    // A value outside the enumeration gives an empty mesh.
    return {};
}

}  // namespace

const MeshData& PrimitiveMesh::Get(PrimitiveType type) {
    // Initialising a local static is thread-safe and happens once, so the returned references stay
    // good until the program exits. The type is used as an index without a range check.
    static const std::array<MeshData, PRIMITIVE_TYPE_COUNT> meshes = [] {
        std::array<MeshData, PRIMITIVE_TYPE_COUNT> all;
        for (int i = 0; i < PRIMITIVE_TYPE_COUNT; ++i) all[i] = Build(static_cast<PrimitiveType>(i));
        return all;
    }();
    return meshes[static_cast<size_t>(type)];
}

const char* PrimitiveMesh::Name(PrimitiveType type) {
    // Indexed by the enumerator's value, so the names must stay in that order.
    static constexpr const char* NAMES[] = {"Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad"};
    return NAMES[static_cast<size_t>(type)];
}

}  // namespace Ink
