// ChildIndex: comparing an object's place under its parent with the index its layout names.
#include "platform/core/ChildIndex.hpp"

#include "platform/core/Debug.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"

namespace rd {

bool ExpectChildIndex(const GameObject* object, int index) {
    if (!object) return true;
    const int actual = object->transform()->GetSiblingIndex();
    if (actual == index) return true;
    Debug::LogError("[layout] ", object->name(), " is child ", actual, " of its parent, not ",
                    index, " as its layout says");
    return false;
}

}  // namespace rd
