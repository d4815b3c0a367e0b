// Canvas: the root of a user-interface tree, scaled from its reference resolution to the screen.
#pragma once

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Vector2.hpp"

namespace rd {

// Put on a top object together with a RectTransform; the builder's MakeCanvas does both. The
// canvas is laid out at the reference resolution and scaled by one factor to the screen, the
// smaller of the width and height ratios, so that a layout made for 1280 × 720 stays whole on
// any screen shape: the canvas grows in units along the longer side (wider or taller screens)
// and anchored content follows its edges. Canvases draw in sortingOrder, then creation order.
class Canvas final : public Component {
  public:
    static constexpr Vector2 kReferenceResolution{1280, 720};

    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // A modal canvas (an advertisement) takes every key of the screens behind it: the back key
    // reaches only its cancel control, and only once that shows.
    bool modal() const { return modal_; }
    void SetModal(bool on) { modal_ = on; }
    Vector2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 size) { reference_ = size; }

    // Pixels per canvas unit for the current Screen size.
    float scaleFactor() const;
    // The canvas's own size in units: the screen size divided by scaleFactor().
    Vector2 sizeInUnits() const;

    // Every canvas alive, in creation order; the layout pass walks them.
    static const std::vector<Canvas*>& all() { return all_; }

  private:
    static inline std::vector<Canvas*> all_;

    Vector2 reference_ = kReferenceResolution;
    int sortingOrder_ = 0;
    bool modal_ = false;
};

}  // namespace rd
