// PrimitiveMesh: builds the triangle lists of the box, cylinder, plane, quad, wedge and sphere.
#include "platform/render/PrimitiveMesh.hpp"

#include <array>
#include <cmath>

#include "platform/math/Mathf.hpp"

namespace rd {

namespace {

// Each segment costs four triangles, two for the side and one for each cap: 14 segments make 56
// triangles, the coarse 7 make 28.
constexpr int kCylinderSegments = 14;
constexpr int kSphereRings = 10;
constexpr int kSphereSegments = 16;
// Far off, where a part is a few pixels across, half the sides show the same silhouette.
constexpr int kCoarseCylinderSegments = 7;
// The end rings take one triangle per segment and the others two: 8 × (2 × 5 − 2) = 64 triangles,
// against 16 × (2 × 10 − 2) = 288 for the full sphere.
constexpr int kCoarseSphereRings = 5;
constexpr int kCoarseSphereSegments = 8;

class MeshBuilder {
  public:
    // Orders the corners so the triangle faces the way its normals say, whatever order the
    // caller listed them in.
    void Triangle(MeshVertex a, MeshVertex b, MeshVertex c) {
        // Only the sign of the dot product below matters, so the sum of the three corner normals
        // need not be normalized.
        const Vector3 faceNormal = a.normal + b.normal + c.normal;
        const Vector3 cross = Vector3::Cross(b.position - a.position, c.position - a.position);
        // Swapping two corners reverses the cross product. Each normal moves along with its
        // position, so shading is unaffected.
        if (Vector3::Dot(cross, faceNormal) < 0) std::swap(b, c);
        mesh_.vertices.insert(mesh_.vertices.end(), {a, b, c});
    }
    void FlatTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 normal) {
        Triangle({a, normal}, {b, normal}, {c, normal});
    }
    // The corners must run round the outline in either direction, since the quad is split along
    // a–c; a criss-cross order would give overlapping triangles.
    void FlatQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
        FlatTriangle(a, b, c, normal);
        FlatTriangle(a, c, d, normal);
    }
    PrimitiveMesh Finish() {
        // The radius is measured from the origin, not from the middle of the vertices, because
        // culling puts the sphere at the object's position. For the box it is √0.75, about 0.87.
        // The mesh is moved out, so a builder is finished once.
        for (const MeshVertex& v : mesh_.vertices)
            mesh_.boundingRadius = Mathf::Max(mesh_.boundingRadius, v.position.magnitude());
        return std::move(mesh_);
    }

  private:
    PrimitiveMesh mesh_;
};

PrimitiveMesh Box() {
    MeshBuilder b;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-0.5f, 0.5f}) {
            Vector3 n;
            n[axis] = side * 2;
            // The two other axes, found by wrapping round. For axis 0 (x) they are y and z, so
            // side 0.5 gives (0.5, −0.5, −0.5), (0.5, 0.5, −0.5), (0.5, 0.5, 0.5) and (0.5, −0.5,
            // 0.5).
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            std::array<Vector3, 4> corners;
            const float us[4] = {-0.5f, 0.5f, 0.5f, -0.5f};
            const float vs[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
            for (int i = 0; i < 4; ++i) {
                corners[i][axis] = side;
                corners[i][u] = us[i];
                corners[i][v] = vs[i];
            }
            b.FlatQuad(corners[0], corners[1], corners[2], corners[3], n);
        }
    }
    return b.Finish();
}

PrimitiveMesh Cylinder(int segments) {
    MeshBuilder b;
    const Vector3 top{0, 0.5f, 0};
    const Vector3 bottom{0, -0.5f, 0};
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * Mathf::PI * i / segments;
        const float a1 = 2 * Mathf::PI * (i + 1) / segments;
        const Vector3 n0{std::cos(a0), 0, std::sin(a0)};
        const Vector3 n1{std::cos(a1), 0, std::sin(a1)};
        const Vector3 p0 = n0 * 0.5f;
        const Vector3 p1 = n1 * 0.5f;
        // The side corners carry the radial normal of their own edge, shared with the neighbouring
        // segment, so the side shades as round; the caps repeat the same positions with flat
        // normals to keep a hard rim.
        b.Triangle({p0 + bottom, n0}, {p1 + bottom, n1}, {p1 + top, n1});
        b.Triangle({p0 + bottom, n0}, {p1 + top, n1}, {p0 + top, n0});
        b.FlatTriangle(top, p0 + top, p1 + top, Vector3::up());
        b.FlatTriangle(bottom, p1 + bottom, p0 + bottom, Vector3::down());
    }
    return b.Finish();
}

PrimitiveMesh Plane() {
    MeshBuilder b;
    b.FlatQuad({-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f},
               Vector3::up());
    return b.Finish();
}

PrimitiveMesh Quad() {
    MeshBuilder b;
    b.FlatQuad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0},
               Vector3::back());
    return b.Finish();
}

PrimitiveMesh Wedge() {
    MeshBuilder b;
    const float h = 0.5f;
    // The names read off the signs: t or b for y up or down, l or r for x, and a last b or f for
    // −z or +z. There are no top corners at +z, which is what makes the slope.
    const Vector3 blb{-h, -h, -h}, brb{h, -h, -h}, blf{-h, -h, h}, brf{h, -h, h};
    const Vector3 tlb{-h, h, -h}, trb{h, h, -h};
    b.FlatQuad(blb, brb, brf, blf, Vector3::down());
    b.FlatQuad(blb, brb, trb, tlb, Vector3::back());
    // The slope falls from y = 0.5 at z = −0.5 to y = −0.5 at z = 0.5, so y + z is 0 all over it
    // and its normal is (0, 1, 1) scaled to unit length.
    b.FlatQuad(tlb, trb, brf, blf, Vector3{0, 1, 1}.normalized());
    b.FlatTriangle(blb, tlb, blf, Vector3::left());
    b.FlatTriangle(brb, trb, brf, Vector3::right());
    return b.Finish();
}

PrimitiveMesh Sphere(int rings, int segments) {
    MeshBuilder b;
    auto point = [rings, segments](int ring, int segment) {
        // Ring 0 is the pole at +y and the last ring the pole at −y; at both, every segment lands
        // on practically the same point.
        const float theta = Mathf::PI * ring / rings;
        const float phi = 2 * Mathf::PI * segment / segments;
        const Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta),
                        std::sin(theta) * std::sin(phi)};
        return MeshVertex{n * 0.5f, n};
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const MeshVertex a = point(r, s), c = point(r + 1, s + 1);
            // Each cell is two triangles, except at the poles: on ring 0 the two upper corners
            // coincide, on the last ring the two lower ones, so the triangle that would have no
            // area is left out.
            if (r > 0) b.Triangle(a, point(r, s + 1), c);
            if (r < rings - 1) b.Triangle(a, c, point(r + 1, s));
        }
    }
    return b.Finish();
}

std::array<PrimitiveMesh, kPrimitiveCount> BuildAll() {
    // The order must match the PrimitiveType enum, because Get uses the enum value as the index.
    return {Box(),   Cylinder(kCylinderSegments),          Plane(), Quad(),
            Wedge(), Sphere(kSphereRings, kSphereSegments)};
}

}  // namespace

const PrimitiveMesh& PrimitiveMesh::Get(PrimitiveType type) {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::array<PrimitiveMesh, kPrimitiveCount> meshes = BuildAll();
    // The remainder keeps the index inside the array: Count itself would give the box.
    return meshes[static_cast<std::size_t>(type) % kPrimitiveCount];
}

const PrimitiveMesh& PrimitiveMesh::GetCoarse(PrimitiveType type) {
    static const PrimitiveMesh cylinder = Cylinder(kCoarseCylinderSegments);
    static const PrimitiveMesh sphere = Sphere(kCoarseSphereRings, kCoarseSphereSegments);
    switch (type) {
        case PrimitiveType::Cylinder:
            return cylinder;
        case PrimitiveType::Sphere:
            return sphere;
        default:
            return Get(type);
    }
}

// Must name the same types as the switch in GetCoarse; a type added to one belongs in the other.
bool PrimitiveMesh::HasCoarse(PrimitiveType type) {
    return type == PrimitiveType::Cylinder || type == PrimitiveType::Sphere;
}

}  // namespace rd
