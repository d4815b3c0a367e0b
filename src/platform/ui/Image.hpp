// Image: a coloured rect or built-in sprite, optionally filled only in part (bars, timers).
#pragma once

#include <string_view>

#include "platform/ui/Graphic.hpp"
#include "platform/ui/Sprite.hpp"

namespace rd {

class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };

    SpriteId sprite() const { return sprite_; }
    void SetSprite(SpriteId sprite) { sprite_ = sprite; }
    // By name from the built-in set; an unknown name logs a warning and keeps the old sprite.
    bool SetSprite(std::string_view name);

    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    // 0..1, clamped; only a Filled image shows it.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool keep) { preserveAspect_ = keep; }

    // The part of rect a horizontal or vertical fill covers (the whole rect otherwise).
    static Rect FilledPart(const Rect& rect, FillMethod method, float amount, int origin);

    void Draw(UiDrawList& list, const RectTransform& rt) override;

  private:
    SpriteId sprite_ = SpriteId::None;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace rd
