// ScreenDim: which interface item may be mixed into the 3-D view.
#include "platform/render/ScreenDim.hpp"

#include "platform/ui/UiDrawList.hpp"

namespace rd {

namespace {

// Edges may lie beyond the screen but not short of it: at 800 × 600, x from -5 to 810 passes and x
// from 0 to 799.5 fails.
bool CoversScreen(const Rect& r, int width, int height) {
    return r.xMin() <= 0 && r.yMin() <= 0 && r.xMax() >= static_cast<float>(width) &&
           r.yMax() >= static_cast<float>(height);
}

}  // namespace

std::size_t FoldScreenDim(const UiDrawList& list, RenderFrame& frame) {
    SceneTint& tint = frame.tint;
    // Cleared before the first return, so every path that folds nothing leaves no tint from an
    // earlier call on the same frame.
    tint = {};
    const int width = frame.width;
    const int height = frame.height;
    if (width <= 0 || height <= 0) return 0;
    for (const CameraView& view : frame.cameras) {
        if (!view.lights.empty()) return 0;
    }
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const UiDrawItem& item = list.items[i];
        if (!item.Shows()) continue;
        const bool plain = item.kind == UiDrawItem::Kind::Sprite && item.sprite == SpriteId::None &&
                           !item.fill.filled;
        // Only the first item that shows is tested: a later dim would also have to darken the
        // items drawn before it, which a tint of the 3-D view cannot do.
        if (!plain || item.color.a > 1 || !CoversScreen(item.rect, width, height) ||
            !CoversScreen(item.clip, width, height)) {
            return 0;
        }
        tint.color = item.color.WithAlpha(1);
        tint.amount = item.color.a;
        // Skips the hidden items before the dim too: with items 0 and 1 hidden and the dim at 2,
        // drawing starts from 3.
        return i + 1;
    }
    return 0;
}

}  // namespace rd
