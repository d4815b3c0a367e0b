// Selectable: whether a control answers the pointer now.
#include "platform/ui/Selectable.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace rd {

bool Selectable::IsInteractable() const {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    const RectTransform* rt = rectTransform();
    return !rt || rt->interactableInHierarchy();
}

RectTransform* Selectable::rectTransform() const {
    return GetComponent<RectTransform>();
}

}  // namespace rd
