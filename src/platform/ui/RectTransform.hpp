// RectTransform: where a user-interface object sits inside its parent's rect (anchors, pivot,
// size).
#pragma once

#include <cstddef>

#include "platform/core/Component.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/ui/Rect.hpp"

namespace rd {

class Animator;
class Canvas;
class CanvasGroup;
class Graphic;
class Mask;
class Selectable;

// Added to every user-interface object next to its Transform. The rect is worked out from the
// parent's rect: the anchors pick a box inside the parent (0..1 on each axis), sizeDelta is what
// the rect adds to that box, and anchoredPosition moves the pivot away from the anchors' point.
// The Transform's local scale shrinks or grows the rect (and its children) about the pivot,
// which is how open and close animations scale panels; the rest of the Transform is unused.
class RectTransform final : public Component {
  public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
    void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void SetPivot(Vector2 v) { pivot_ = v; }
    void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }

    // This rect in its parent's unscaled space, given the parent's rect in that space.
    Rect RectIn(const Rect& parentRect) const;
    // The rect around the pivot in canvas units (x = -pivot.x × width), ignoring scale; worked out
    // on demand from the parent chain, so it is right even before the first layout pass.
    Rect rect() const;
    // The nearest RectTransform above, or null at the top of a user-interface tree.
    RectTransform* parentRect() const;

    // Results of the latest layout pass, in screen pixels from the bottom-left corner.
    // Valid only when laidOutFrame() is the frame of that pass.
    const Rect& screenRect() const { return screenRect_; }
    const Rect& clipRect() const { return clipRect_; }
    // The unscaled size in canvas units, and how many pixels one unit spans on screen here
    // (the canvas scale times every local scale on the way down).
    Vector2 laidOutSize() const { return unitSize_; }
    Vector2 pixelScale() const { return pixelScale_; }
    float alpha() const { return alpha_; }
    // Where a screen point lies in the laid-out rect: (0, 0) its lower-left corner, (1, 1) the
    // upper-right, unclamped.
    Vector2 FractionAt(Vector2 screenPoint) const;
    bool blocksRaycasts() const { return blocksRaycasts_; }
    bool interactableInHierarchy() const { return interactable_; }
    unsigned laidOutPass() const { return pass_; }
    // The control on this object, as of the last layout pass.
    Selectable* selectable() const { return selectable_; }

  private:
    friend class UiLayout;

    // Components the layout pass asks about, looked up again whenever the object's
    // component list changes length.
    void ResolveComponents();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};

    Rect screenRect_;
    Rect clipRect_;
    Vector2 unitSize_;
    Vector2 pixelScale_{1, 1};
    float alpha_ = 1;
    bool blocksRaycasts_ = true;
    bool interactable_ = true;
    unsigned pass_ = 0;

    std::size_t resolvedCount_ = static_cast<std::size_t>(-1);
    Graphic* graphic_ = nullptr;
    CanvasGroup* group_ = nullptr;
    Mask* mask_ = nullptr;
    Canvas* canvas_ = nullptr;
    Animator* animator_ = nullptr;
    Selectable* selectable_ = nullptr;
};

}  // namespace rd
