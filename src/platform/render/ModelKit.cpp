// ModelKit: groups and mesh parts with their pose.
#include "platform/render/ModelKit.hpp"

#include "platform/math/Quaternion.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace rd {

// The node is left at its default scale, so parts parented under it keep their own sizes;
// localPosition is relative to parent.
GameObject* Group(Transform* parent, std::string name, Vector3 localPosition) {
    GameObject* group = GameObject::Create(std::move(name), parent);
    group->transform()->SetLocalPosition(localPosition);
    return group;
}

GameObject* Part(Transform* parent, std::string name, PrimitiveType mesh, Vector3 localPosition,
                 Vector3 size, Color color, bool emissive) {
    // The empty braces are the Euler angles: all zero, so the part keeps its parent's orientation.
    return TurnedPart(parent, std::move(name), mesh, localPosition, size, {}, color, emissive);
}

GameObject* TurnedPart(Transform* parent, std::string name, PrimitiveType mesh,
                       Vector3 localPosition, Vector3 size, Vector3 eulerDegrees, Color color,
                       bool emissive) {
    GameObject* part = GameObject::Create(std::move(name), parent);
    part->transform()->SetLocalPosition(localPosition);
    // The size becomes the node's local scale, and world matrices are composed through the
    // parents, so children hung under a part are stretched too; hang them under a Group instead.
    part->transform()->SetLocalScale(size);
    part->transform()->SetLocalRotation(Quaternion::Euler(eulerDegrees));
    part->AddComponent<MeshRenderer>(mesh, color, emissive);
    return part;
}

GameObject* Painted(GameObject* part, const SurfaceMapping& surface) {
    // A node without a MeshRenderer, such as one from Group, comes back unchanged; part itself
    // must not be null.
    if (auto* renderer = part->GetComponent<MeshRenderer>()) renderer->SetSurface(surface);
    return part;
}

GameObject* InBackground(GameObject* part) {
    if (auto* renderer = part->GetComponent<MeshRenderer>()) renderer->SetBackground(true);
    return part;
}

}  // namespace rd
