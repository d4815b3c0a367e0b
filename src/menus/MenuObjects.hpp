// MenuObjects: the two object moves every menu component makes: a child by index, show or hide.
#pragma once

#include "platform/core/GameObject.hpp"

namespace rd::menu {

// Null for a missing parent or index, so a screen built without a part leaves it alone.
inline GameObject* ChildOf(const GameObject* parent, int index) {
    if (!parent) return nullptr;
    const Transform* child = parent->transform()->GetChild(index);
    return child ? child->gameObject() : nullptr;
}

// Changes the object only when it differs, so per-frame calls do not re-run its activation.
inline void Show(GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace rd::menu
