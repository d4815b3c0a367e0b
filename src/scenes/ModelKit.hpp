// ModelKit: building procedural models out of primitive meshes, one part per call.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/render/PrimitiveType.hpp"
#include "platform/render/SurfaceTextures.hpp"
#include "platform/ui/Color.hpp"

namespace rd {

// Colours every vehicle shares, the player's and the traffic's.
inline constexpr Color kGlass = Color::Bytes(40, 60, 90);
inline constexpr Color kTyre = Color::Bytes(25, 25, 28);
inline constexpr Color kHeadlamp = Color::Bytes(255, 250, 220);

// An empty node to group parts (a wheel, a body, a street block).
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

// A small deterministic generator for scenery, so that building a scene never draws from the
// game's shared random sequence (a run stays reproducible for its seed).
class SceneryDice {
  public:
    explicit SceneryDice(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    float Between(float low, float high);
    int Pick(int count);  // 0 … count − 1

  private:
    std::uint32_t state_;
};

}  // namespace rd
