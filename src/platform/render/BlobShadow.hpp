// BlobShadow: a soft dark patch on the ground under a vehicle, turning with it.
#pragma once

#include "platform/core/Component.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/render/Registry.hpp"

namespace rd {

// Drawn on the horizontal plane at groundHeight, centred under the object's position, as wide
// (x) and long (z) as size, turned with the object's heading. Cheaper than shadow maps and
// enough to seat a car on the road.
class BlobShadow final : public Behaviour, public Registry<BlobShadow> {
  public:
    BlobShadow() = default;
    explicit BlobShadow(Vector2 size, float opacity = 0.55f) : size_(size), opacity_(opacity) {}

    Vector2 size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }
    float opacity() const { return opacity_; }
    void SetOpacity(float opacity) { opacity_ = Mathf::Clamp01(opacity); }
    float groundHeight() const { return groundHeight_; }
    void SetGroundHeight(float y) { groundHeight_ = y; }

  private:
    Vector2 size_{2, 4};
    float opacity_ = 0.55f;
    float groundHeight_ = 0;
};

}  // namespace rd
