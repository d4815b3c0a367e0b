// Graphic: the base of everything the user interface draws (images, texts): colour and hits.
#pragma once

#include "platform/core/Component.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/UiDrawList.hpp"

namespace rd {

class RectTransform;

// A Behaviour only for its enabled switch: a disabled graphic is neither drawn nor hit, while
// its object and children stay as they are. Graphics have no per-frame hooks.
class Graphic : public Behaviour {
  public:
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Whether a pointer over this graphic hits it (and so blocks what lies below).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // Adds this graphic's items, placed in rt's laid-out screen rect, with the group alpha.
    virtual void Draw(UiDrawList& list, const RectTransform& rt) = 0;

  protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    // The item every graphic starts from: its rect, clip and faded colour.
    static UiDrawItem BaseItem(const RectTransform& rt, Color color);

  private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace rd
