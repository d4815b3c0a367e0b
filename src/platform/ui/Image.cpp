// Image: sprite choice, fill clamping and its draw item.
#include "platform/ui/Image.hpp"

#include "platform/core/Debug.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/ui/RectTransform.hpp"

namespace rd {

bool Image::SetSprite(std::string_view name) {
    if (const auto id = Sprites::Find(name)) {
        sprite_ = *id;
        return true;
    }
    Debug::LogWarning("[ui] unknown sprite \"", name, "\" on ", gameObject()->name());
    return false;
}

void Image::SetFillAmount(float amount) {
    // NaN from a bad division must not reach the renderer.
    fillAmount_ = amount == amount ? Mathf::Clamp01(amount) : 0.0f;
}

// Origin 1 fills from the far edge, any other value from the near one. With x 10, width 200,
// amount 0.25 and origin 1, the width is 50 and x is 210 - 50 = 160.
Rect Image::FilledPart(const Rect& rect, FillMethod method, float amount, int origin) {
    amount = Mathf::Clamp01(amount);
    switch (method) {
        case FillMethod::Horizontal: {
            const float width = rect.width * amount;
            const float x = origin == 1 ? rect.xMax() - width : rect.x;
            return {x, rect.y, width, rect.height};
        }
        case FillMethod::Vertical: {
            const float height = rect.height * amount;
            const float y = origin == 1 ? rect.yMax() - height : rect.y;
            return {rect.x, y, rect.width, height};
        }
        // A radial part is no rectangle, so the whole rect is returned.
        case FillMethod::Radial360:
            break;
    }
    return rect;
}

void Image::Draw(UiDrawList& list, const RectTransform& rt) {
    UiDrawItem item = BaseItem(rt, color());
    item.kind = UiDrawItem::Kind::Sprite;
    item.sprite = sprite_;
    item.preserveAspect = preserveAspect_;
    if (type_ == Type::Filled) {
        // An empty fill adds no item at all. Otherwise the item keeps its full rect and the fill
        // settings travel with it for the renderer to apply.
        if (fillAmount_ <= 0) return;
        item.fill = {true, fillMethod_, fillAmount_, fillOrigin_, fillClockwise_};
    }
    list.items.push_back(std::move(item));
}

}  // namespace rd
