// UiLayout: the top-down rect pass, hit testing and the draw list.
#include "platform/ui/UiLayout.hpp"

#include <algorithm>

#include "platform/core/Application.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Mask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiDrawList.hpp"

namespace rd {

// Lays out the active canvases from the top down and leaves the results in each RectTransform for
// hit testing and drawing. Run sorts the root canvases and Visit walks each tree, listing enabled
// graphics from back to front. Raycast reads that list backwards, so the front graphic wins, and
// BuildDrawList reads it forwards. Both work on what the last Run stored, so Run has to come
// first; a RectTransform whose pass_ differs from the layout's was not reached by it.
void UiLayout::Run() {
    ++pass_;
    graphics_.clear();
    controls_.clear();
    visited_ = 0;

    std::vector<Canvas*>& roots = roots_;
    roots.clear();
    for (Canvas* canvas : Canvas::all()) {
        const GameObject* object = canvas->gameObject();
        // A canvas with a parent is no root; Visit comes to it as a child of the tree it sits in.
        if (object && object->activeInHierarchy() && !canvas->transform()->parent()) {
            roots.push_back(canvas);
        }
    }
    // The stable sort keeps canvases of equal order in the sequence Canvas::all() gives, so their
    // overlap does not change between passes on its own.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder() < b->sortingOrder();
    });

    const Rect screen{0, 0, static_cast<float>(Screen::width()),
                      static_cast<float>(Screen::height())};
    for (Canvas* canvas : roots) {
        RectTransform* rt = canvas->GetComponent<RectTransform>();
        if (!rt) continue;
        const float scale = canvas->scaleFactor();
        const Vector2 size = canvas->sizeInUnits();
        // The canvas rect is its own parent box: anchors and sizes below refer to it.
        Mapping mapping{{0, 0}, {scale, scale}};
        Inherited state;
        state.clip = screen;
        Visit(*rt, {0, 0, size.x, size.y}, mapping, state);
    }
}

// A point goes to the screen as origin + local * scale. Inherited is passed by value, so what a
// group, animator or mask changes here reaches the subtree but not the siblings.
void UiLayout::Visit(RectTransform& rt, const Rect& local, const Mapping& parent, Inherited state) {
    ++visited_;
    rt.ResolveComponents();
    const Vector3 k3 = rt.transform()->localScale();
    const Vector2 k{k3.x, k3.y};
    // Scaling about the pivot: the pivot stays where it is, the rest moves toward it.
    const Vector2 pivot{local.x + local.width * rt.pivot_.x, local.y + local.height * rt.pivot_.y};
    Mapping mine;
    mine.scale = {parent.scale.x * k.x, parent.scale.y * k.y};
    // With parent origin 0 and scale 2, a pivot at 100 and a local scale of 0.5, the origin
    // becomes 100 and the scale 1. The pivot stays at pixel 200, while a point at 60 moves from
    // 120 to 160.
    mine.origin = {parent.origin.x + parent.scale.x * pivot.x * (1 - k.x),
                   parent.origin.y + parent.scale.y * pivot.y * (1 - k.y)};
    const float x0 = mine.origin.x + local.x * mine.scale.x;
    const float y0 = mine.origin.y + local.y * mine.scale.y;
    const float x1 = mine.origin.x + local.xMax() * mine.scale.x;
    const float y1 = mine.origin.y + local.yMax() * mine.scale.y;
    // A negative scale swaps the edges, so they are put back in order here.
    rt.screenRect_ =
        Rect::MinMax(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
    rt.unitSize_ = local.size();
    rt.pixelScale_ = mine.scale;

    // Alphas multiply on the way down, 0.5 inside 0.5 giving 0.25. The two flags can only be
    // switched off: a child group cannot turn on what a parent turned off.
    if (const CanvasGroup* group = rt.group_) {
        state.alpha *= group->alpha;
        state.blocks = state.blocks && group->blocksRaycasts;
        state.interactable = state.interactable && group->interactable;
    }
    if (const Animator* animator = rt.animator_) {
        state.alpha *= animator->alpha();
        state.blocks = state.blocks && animator->live();
        state.interactable = state.interactable && animator->live();
    }
    // Intersecting lets nested masks only narrow the clip. It happens before clipRect_ is stored,
    // so the mask's own graphic is clipped too.
    if (rt.mask_) state.clip = Rect::Intersect(state.clip, rt.screenRect_);
    rt.clipRect_ = state.clip;
    rt.alpha_ = state.alpha;
    rt.blocksRaycasts_ = state.blocks;
    rt.interactable_ = state.interactable;
    rt.pass_ = pass_;

    // Added before the children are visited, so children draw over their parent and are hit before
    // it.
    if (Graphic* graphic = rt.graphic_; graphic && graphic->enabled()) graphics_.push_back(&rt);
    if (rt.selectable_) controls_.push_back(&rt);

    for (Transform* child : rt.transform()->children()) {
        GameObject* object = child->gameObject();
        if (!object->activeSelf()) continue;
        // A child without a RectTransform ends the walk there, and nothing below it is laid out.
        if (RectTransform* childRt = object->GetComponent<RectTransform>()) {
            // The child's rect is worked out from the unscaled local rect; scaling is carried by
            // the mapping alone.
            Visit(*childRt, childRt->RectIn(local), mine, state);
        }
    }
}

GameObject* UiLayout::Raycast(Vector2 point) const {
    for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
        const RectTransform* rt = *it;
        // A graphic that does not block is passed over, and the search goes on to what lies behind
        // it.
        if (!rt->blocksRaycasts_ || !rt->graphic_->raycastTarget()) continue;
        // The clip test keeps the part of an item that is outside its mask from being hit.
        if (!rt->screenRect_.Contains(point) || !rt->clipRect_.Contains(point)) continue;
        GameObject* object = rt->gameObject();
        // Changed by an earlier event of this frame.
        if (!object->activeInHierarchy() || !rt->graphic_->enabled()) continue;
        return object;
    }
    return nullptr;
}

// Tests one point, the centre of the object's rect. A hit on a descendant counts, as when a
// toggle's Background takes the pointer, because the loop climbs the parents until it meets the
// object.
bool UiLayout::ClickReaches(const GameObject& object) const {
    if (!object.activeInHierarchy()) return false;
    const auto* rt = object.GetComponent<RectTransform>();
    // An object the last pass did not reach still holds an older rect, which must not be tested.
    if (!rt || rt->pass_ != pass_ || rt->screenRect_.empty()) return false;
    for (GameObject* hit = Raycast(rt->screenRect_.center()); hit;) {
        if (hit == &object) return true;
        Transform* parent = hit->transform()->parent();
        hit = parent ? parent->gameObject() : nullptr;
    }
    return false;
}

namespace {

constexpr float kPressedShade = 0.72f;  // what a pressed control keeps of its colour
constexpr float kHoverLight = 0.22f;    // how far a hovered or focused one goes to white
constexpr float kFocusFrame = 4;        // pixels of the focus frame

Color Shaded(Color c, float keep) {
    return {c.r * keep, c.g * keep, c.b * keep, c.a};
}

// The strips lie outside the rect: around a 100 by 50 control the frame measures 108 by 58. It
// uses the control's clip, so a mask cuts it as well.
void AddFrame(UiDrawList& list, const Rect& around, const Rect& clip) {
    const float t = kFocusFrame;
    const Rect r{around.x - t, around.y - t, around.width + 2 * t, around.height + 2 * t};
    const Rect edges[] = {{r.x, r.y, r.width, t},
                          {r.x, r.yMax() - t, r.width, t},
                          {r.x, r.y, t, r.height},
                          {r.xMax() - t, r.y, t, r.height}};
    for (const Rect& edge : edges) {
        UiDrawItem item;
        item.rect = edge;
        item.clip = clip;
        item.color = UiHighlights::kFocusColour;
        list.items.push_back(item);
    }
}

}  // namespace

void UiLayout::BuildDrawList(UiDrawList& list, const UiHighlights& highlights) const {
    list.Clear();
    for (RectTransform* rt : graphics_) {
        if (rt->alpha_ <= 0 || rt->screenRect_.empty() || rt->clipRect_.empty()) continue;
        // Remembers where this graphic's items begin, to find them after Draw.
        const std::size_t first = list.items.size();
        rt->graphic_->Draw(list, *rt);
        const Selectable* control = rt->selectable_;
        // If Draw added nothing, items[first] would be past the end of the list.
        if (!control || first == list.items.size()) continue;
        const GameObject* object = rt->gameObject();
        // Only a control that answers now changes its look.
        if (!control->IsInteractable()) continue;
        UiDrawItem& item = list.items[first];
        // Pressed is tested first, so a control that is pressed and hovered gets darker, not
        // lighter.
        if (control->isPressedNow()) {
            item.color = Shaded(item.color, kPressedShade);
        } else if (object == highlights.hovered || object == highlights.focused) {
            // White takes the item's own alpha, so only the colour moves: a channel at 0.5 becomes
            // 0.61.
            item.color =
                Color::Lerp(item.color, Color::white().WithAlpha(item.color.a), kHoverLight);
        }
    }
    const RectTransform* focused =
        highlights.focused ? highlights.focused->GetComponent<RectTransform>() : nullptr;
    // Added after the graphics, the frame lies on top of them all.
    if (focused && focused->pass_ == pass_) {
        AddFrame(list, focused->screenRect_, focused->clipRect_);
    }
}

}  // namespace rd
