// RectTransform: the rect arithmetic and the lookup of the components the layout pass needs.
#include "platform/ui/RectTransform.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Mask.hpp"
#include "platform/ui/Selectable.hpp"

namespace rd {

// Turns anchors, pivot and size into rects. RectIn takes the box the anchors pick in the parent,
// adds sizeDelta and hangs the result on the moved pivot. rect() climbs the parents and applies
// RectIn at each level, so it needs no layout pass, while FractionAt reads the screen rect a pass
// has stored. ResolveComponents keeps the component pointers for that pass.
Rect RectTransform::RectIn(const Rect& parent) const {
    const float boxX0 = parent.x + parent.width * anchorMin_.x;
    const float boxY0 = parent.y + parent.height * anchorMin_.y;
    const float boxX1 = parent.x + parent.width * anchorMax_.x;
    const float boxY1 = parent.y + parent.height * anchorMax_.y;
    const float width = boxX1 - boxX0 + sizeDelta_.x;
    const float height = boxY1 - boxY0 + sizeDelta_.y;
    // The pivot sits at the same fraction of the anchor box as of the rect itself.
    const float pivotX = boxX0 + (boxX1 - boxX0) * pivot_.x + anchoredPosition_.x;
    const float pivotY = boxY0 + (boxY1 - boxY0) * pivot_.y + anchoredPosition_.y;
    return {pivotX - width * pivot_.x, pivotY - height * pivot_.y, width, height};
}

// Asks the immediate parent only; if that has no RectTransform the result is null and rect()
// treats this object as a top one.
RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform()->parent();
    return parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    // A canvas fills the screen; any other top object keeps its own size.
    if (const Canvas* canvas = gameObject()->GetComponent<Canvas>()) {
        const Vector2 size = canvas->sizeInUnits();
        return {-size.x * pivot_.x, -size.y * pivot_.y, size.x, size.y};
    }
    Rect parentLocal{0, 0, 0, 0};
    if (const RectTransform* parent = parentRect()) parentLocal = parent->rect();
    // Only the parent's size counts, as the position is dropped below. A parent 200 wide, anchors
    // 0 to 1 and sizeDelta -20 give a width of 180; with no parent the size is sizeDelta itself.
    const Rect mine = RectIn(parentLocal);
    return {-mine.width * pivot_.x, -mine.height * pivot_.y, mine.width, mine.height};
}

Vector2 RectTransform::FractionAt(Vector2 p) const {
    // A side of zero length reads 0 instead of dividing by zero. With x 100 and width 200, a point
    // at 350 gives 1.25.
    const Rect& r = screenRect_;
    return {r.width != 0 ? (p.x - r.x) / r.width : 0.0f,
            r.height != 0 ? (p.y - r.y) / r.height : 0.0f};
}

void RectTransform::ResolveComponents() {
    const auto& components = gameObject()->components();
    // resolvedCount_ starts at the largest size_t, so the first call does the lookup.
    if (components.size() == resolvedCount_) return;
    resolvedCount_ = components.size();
    graphic_ = gameObject()->GetComponent<Graphic>();
    group_ = gameObject()->GetComponent<CanvasGroup>();
    mask_ = gameObject()->GetComponent<Mask>();
    canvas_ = gameObject()->GetComponent<Canvas>();
    animator_ = gameObject()->GetComponent<Animator>();
    selectable_ = gameObject()->GetComponent<Selectable>();
}

}  // namespace rd
