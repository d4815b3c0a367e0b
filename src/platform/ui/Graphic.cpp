// Graphic: the common part of a draw item.
#include "platform/ui/Graphic.hpp"

#include "platform/ui/RectTransform.hpp"

namespace rd {

UiDrawItem Graphic::BaseItem(const RectTransform& rt, Color color) {
    UiDrawItem item;
    item.rect = rt.screenRect();
    item.clip = rt.clipRect();
    item.color = color.WithAlpha(color.a * rt.alpha());
    return item;
}

}  // namespace rd
