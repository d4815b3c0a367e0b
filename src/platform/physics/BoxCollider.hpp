// BoxCollider: a box given by centre and size in its object's own space.
#pragma once

#include "platform/physics/Collider.hpp"

namespace rd {

class BoxCollider final : public Collider {
  public:
    BoxCollider() = default;
    BoxCollider(const Vector3& center, const Vector3& size) : center_(center), size_(size) {}
    BoxCollider(const BoxCollider&) = default;

    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center) { center_ = center; }
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& size) { size_ = size; }

    // Rotated with the object's world rotation and stretched by its world scale.
    OrientedBox WorldBox() const override;

  private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

}  // namespace rd
