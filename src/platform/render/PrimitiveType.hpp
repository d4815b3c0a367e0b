// PrimitiveType: the meshes the renderer knows, each of unit size centred on its object.
#pragma once

#include <cstddef>

namespace rd {

// Sizes before the object's scale:
//   Box       1 × 1 × 1 cube
//   Cylinder  diameter 1 and height 1, its axis along y (rotate it 90° about z for a wheel)
//   Plane     1 × 1 in x and z, facing up
//   Quad      1 × 1 in x and y, facing −z (towards a camera that looks along +z)
//   Wedge     a box cut diagonally: full height at its back (−z), nothing at its front (+z);
//             windscreens, ramps and roofs
//   Sphere    diameter 1 (lamps, treetops)
enum class PrimitiveType { Box, Cylinder, Plane, Quad, Wedge, Sphere, Count };

inline constexpr std::size_t kPrimitiveCount = static_cast<std::size_t>(PrimitiveType::Count);

}  // namespace rd
