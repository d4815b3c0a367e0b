// BoxCollider: its box in world space.
#include "platform/physics/BoxCollider.hpp"

#include "platform/core/Transform.hpp"

namespace rd {

OrientedBox BoxCollider::WorldBox() const {
    const Transform* t = transform();
    const Vector3 half = Vector3::Scale(size_, t->lossyScale()) * 0.5f;
    return OrientedBox::Make(t->TransformPoint(center_), t->rotation(), half);
}

}  // namespace rd
