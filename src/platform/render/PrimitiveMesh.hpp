// PrimitiveMesh: the triangles of each primitive type, built once and shared by every backend.
#pragma once

#include <vector>

#include "platform/math/Vector3.hpp"
#include "platform/render/PrimitiveType.hpp"

namespace rd {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

// Plain triangle lists (three vertices each), wound counter-clockwise when seen from the side
// the normal points to, in the usual right-handed sense: cross(b − a, c − a) points along the
// normal. In our left-handed world that appears clockwise on screen, which the GL backend
// tells GL.
struct PrimitiveMesh {
    std::vector<MeshVertex> vertices;
    // The radius of a sphere round the origin that holds every vertex (for culling).
    float boundingRadius = 0;

    static const PrimitiveMesh& Get(PrimitiveType type);
    // The same shape with fewer sides, for parts a few pixels across; the same mesh as Get
    // where HasCoarse is false.
    static const PrimitiveMesh& GetCoarse(PrimitiveType type);
    static bool HasCoarse(PrimitiveType type);
};

}  // namespace rd
