// GroundLight: a soft pool of coloured light on the ground round a lamp (a siren, a street lamp).
#pragma once

#include "platform/core/Component.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/render/Registry.hpp"
#include "platform/ui/Color.hpp"

namespace rd {

// Drawn like a blob shadow but added to what lies under it, at `offset` from the object in its
// own axes (x across, z along), turned with it. Its colour's alpha is its strength this frame;
// RenderSettings::groundLightStrength scales every pool, so the same lamp shows at night and
// hardly by day.
class GroundLight final : public Behaviour, public Registry<GroundLight> {
  public:
    GroundLight() = default;
    GroundLight(Vector2 size, Vector3 offset, Color color)
        : size_(size), offset_(offset), color_(color) {}

    Vector2 size() const { return size_; }
    Vector3 offset() const { return offset_; }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }

  private:
    Vector2 size_{4, 4};
    Vector3 offset_;
    Color color_ = Color::clear();
};

}  // namespace rd
