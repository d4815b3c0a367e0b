// Canvas: the screen-fit scale and the registry of live canvases.
#include "platform/ui/Canvas.hpp"

#include <algorithm>

#include "platform/core/Application.hpp"

namespace rd {

Canvas::Canvas() {
    all_.push_back(this);
}

Canvas::Canvas(const Canvas& other)
    : Component(other),
      reference_(other.reference_),
      sortingOrder_(other.sortingOrder_),
      modal_(other.modal_) {
    all_.push_back(this);
}

Canvas::~Canvas() {
    std::erase(all_, this);
}

float Canvas::scaleFactor() const {
    const float refW = reference_.x > 0 ? reference_.x : kReferenceResolution.x;
    const float refH = reference_.y > 0 ? reference_.y : kReferenceResolution.y;
    const float scale = std::min(Screen::width() / refW, Screen::height() / refH);
    // A minimised window reports 0 × 0; keep the maths finite.
    return scale > 1e-4f ? scale : 1e-4f;
}

Vector2 Canvas::sizeInUnits() const {
    const float scale = scaleFactor();
    return {Screen::width() / scale, Screen::height() / scale};
}

}  // namespace rd
