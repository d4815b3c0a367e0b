// ModelKit: building procedural models out of primitive meshes, one part per call.
#pragma once

#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/render/PrimitiveType.hpp"
#include "platform/render/SurfaceTextures.hpp"
#include "platform/ui/Color.hpp"

namespace rd {

// An empty node to group parts (a wheel, a body, a street block); a root when parent is null.
GameObject* Group(Transform* parent, std::string name, Vector3 localPosition = {});

// One mesh of unit size scaled to `size` and centred at `localPosition`.
GameObject* Part(Transform* parent, std::string name, PrimitiveType mesh, Vector3 localPosition,
                 Vector3 size, Color color, bool emissive = false);

// Same, turned by Euler angles in degrees (wheels, roofs, ramps).
GameObject* TurnedPart(Transform* parent, std::string name, PrimitiveType mesh,
                       Vector3 localPosition, Vector3 size, Vector3 eulerDegrees, Color color,
                       bool emissive = false);

// Lays a painted layer on a part made by Part or TurnedPart; returns the part.
GameObject* Painted(GameObject* part, const SurfaceMapping& surface);

// Marks a part as background (wide ground, far landmarks: drawn after what stands in front of
// them); returns the part.
GameObject* InBackground(GameObject* part);

}  // namespace rd
