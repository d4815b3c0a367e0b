// TextOverlap: the visible graphics of a layout pass, each text's ground, and the meeting checks.
#include "TextOverlap.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "platform/core/Application.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiLayout.hpp"

namespace rd::test {

namespace {

constexpr float kSlack = 0.5f;  // rounding of a pixel edge

struct Item {
    RectTransform* rt = nullptr;
    Text* text = nullptr;      // null for an image
    int order = 0;             // in drawing order, back to front
    int canvas = 0;            // the rank of its canvas in drawing order
    std::vector<Rect> boxes;   // ink or rect, inside the mask
    std::vector<Rect> rawInk;  // a text's ink before the mask
    Rect bounds;
    float alpha = 1;
    bool covers = false;    // a plain or panel image, which hides what is under it
    bool labelled = false;  // a control with a visible label
};

Rect Grown(const Rect& r, float by) {
    return Rect::MinMax(r.xMin() - by, r.yMin() - by, r.xMax() + by, r.yMax() + by);
}

bool Holds(const Rect& outer, const Rect& inner) {
    return inner.xMin() >= outer.xMin() - kSlack && inner.yMin() >= outer.yMin() - kSlack &&
           inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

Rect Union(const std::vector<Rect>& rects) {
    Rect all = rects.front();
    for (const Rect& r : rects)
        all = Rect::MinMax(std::min(all.xMin(), r.xMin()), std::min(all.yMin(), r.yMin()),
                           std::max(all.xMax(), r.xMax()), std::max(all.yMax(), r.yMax()));
    return all;
}

bool IsAncestor(const GameObject* ancestor, const GameObject* object) {
    for (const Transform* t = object->transform()->parent(); t; t = t->parent()) {
        if (t->gameObject() == ancestor) return true;
    }
    return false;
}

std::string PathOf(const GameObject* object) {
    std::string path = object->name();
    for (const Transform* t = object->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

std::string Describe(const Item& item) {
    std::string name = PathOf(item.rt->gameObject());
    if (item.text) name += " \"" + item.text->text() + "\"";
    return name;
}

const GameObject* RootOf(const GameObject* object) {
    const Transform* t = object->transform();
    while (t->parent())
        t = t->parent();
    return t->gameObject();
}

// The part of an image that shows: a bar's filled share, or the whole rect.
Rect ShownPart(const Image& image, const Rect& rect) {
    if (image.type() != Image::Type::Filled || image.fillMethod() == FillMethod::Radial360)
        return rect;
    return Image::FilledPart(rect, image.fillMethod(), image.fillAmount(), image.fillOrigin());
}

std::vector<Item> VisibleItems(const UiLayout& layout) {
    std::vector<Item> items;
    std::map<const GameObject*, int> canvases;
    for (RectTransform* rt : layout.graphics()) {
        if (rt->laidOutPass() != layout.pass()) continue;
        auto* graphic = rt->gameObject()->GetComponent<Graphic>();
        Item item;
        item.rt = rt;
        item.text = dynamic_cast<Text*>(graphic);
        item.alpha = rt->alpha() * graphic->color().a;
        if (item.alpha <= kSeen || rt->screenRect().empty() || rt->clipRect().empty()) continue;
        if (item.text) {
            item.rawInk = item.text->InkRects(*rt);
        } else if (auto* image = dynamic_cast<Image*>(graphic)) {
            item.rawInk = {ShownPart(*image, rt->screenRect())};
            item.covers =
                image->sprite() == SpriteId::None || image->sprite() == SpriteId::RoundedPanel;
        }
        for (const Rect& r : item.rawInk) {
            const Rect shown = Rect::Intersect(r, rt->clipRect());
            if (!shown.empty()) item.boxes.push_back(shown);
        }
        if (item.boxes.empty()) continue;
        item.bounds = Union(item.boxes);
        const GameObject* root = RootOf(rt->gameObject());
        item.canvas = canvases.emplace(root, static_cast<int>(canvases.size())).first->second;
        item.order = static_cast<int>(items.size());
        items.push_back(std::move(item));
    }
    // A control carrying a label that shows.
    for (Item& control : items) {
        if (control.text || !control.rt->gameObject()->GetComponent<Selectable>()) continue;
        for (const Item& label : items) {
            if (label.text && IsAncestor(control.rt->gameObject(), label.rt->gameObject()))
                control.labelled = true;
        }
    }
    return items;
}

// How much of `lower` shows at p through what is drawn between it and `upper`.
float SeenAt(const std::vector<Item>& items, const Item& lower, const Item& upper, Vector2 p) {
    float seen = lower.alpha;
    for (int i = lower.order + 1; i < upper.order; ++i) {
        const Item& over = items[static_cast<std::size_t>(i)];
        if (!over.covers || IsAncestor(lower.rt->gameObject(), over.rt->gameObject())) continue;
        if (over.bounds.Contains(p)) seen *= 1 - over.alpha;
    }
    return seen;
}

// Whether the lower of the two still shows somewhere in the meeting.
bool ShowsThrough(const std::vector<Item>& items, const Item& a, const Item& b, const Rect& meet) {
    const Item& lower = a.order < b.order ? a : b;
    const Item& upper = a.order < b.order ? b : a;
    constexpr int kSteps = 4;
    for (int i = 0; i < kSteps; ++i) {
        for (int j = 0; j < kSteps; ++j) {
            const Vector2 p{meet.x + meet.width * (static_cast<float>(i) + 0.5f) / kSteps,
                            meet.y + meet.height * (static_cast<float>(j) + 0.5f) / kSteps};
            if (SeenAt(items, lower, upper, p) > kSeen) return true;
        }
    }
    return false;
}

// A plain image over a dimmed layer: a popup's card over the screen behind, which it hides
// cleanly. The lower one lies wholly under a cover drawn between them, and the upper one is
// neither a text nor a labelled control, which would be read over what shows through.
bool IsCardOverDimmedLayer(const std::vector<Item>& items, const Item& a, const Item& b) {
    const Item& lower = a.order < b.order ? a : b;
    const Item& upper = a.order < b.order ? b : a;
    if (upper.text || upper.labelled) return false;
    for (int i = lower.order + 1; i < upper.order; ++i) {
        const Item& over = items[static_cast<std::size_t>(i)];
        if (over.covers && !IsAncestor(lower.rt->gameObject(), over.rt->gameObject()) &&
            Holds(over.bounds, lower.bounds))
            return true;
    }
    return false;
}

// The caret, placeholder and text of one input field are one box, as a player reads them.
const GameObject* InputFieldOf(const GameObject* object) {
    for (const Transform* t = object->transform(); t; t = t->parent()) {
        if (t->gameObject()->GetComponent<InputField>()) return t->gameObject();
    }
    return nullptr;
}

// The nearest visible image above a text: what it must not run out of.
const Item* GroundOf(const std::vector<Item>& items, const Item& text) {
    const Item* ground = nullptr;
    for (const Item& item : items) {
        if (item.text || !IsAncestor(item.rt->gameObject(), text.rt->gameObject())) continue;
        if (!ground || IsAncestor(ground->rt->gameObject(), item.rt->gameObject())) ground = &item;
    }
    return ground;
}

void CheckCut(const std::vector<Item>& items, const Item& text, std::vector<std::string>& faults) {
    const Rect screen{0, 0, static_cast<float>(Screen::width()),
                      static_cast<float>(Screen::height())};
    const bool masked = !Holds(text.rt->clipRect(), screen);
    const Item* ground = GroundOf(items, text);
    for (const Rect& ink : masked ? text.boxes : text.rawInk) {
        if (!Holds(screen, ink)) {
            faults.push_back(Describe(text) + " runs off the screen");
        } else if (ground && !Holds(ground->rt->screenRect(), ink)) {
            faults.push_back(Describe(text) + " is cut by " + Describe(*ground));
        } else {
            continue;
        }
        return;
    }
}

}  // namespace

std::vector<std::string> TextLayoutFaults(const UiLayout& layout) {
    const std::vector<Item> items = VisibleItems(layout);
    std::vector<std::string> faults;
    std::set<std::pair<int, int>> reported;
    for (const Item& subject : items) {
        if (!subject.text && !subject.labelled) continue;
        if (subject.text) CheckCut(items, subject, faults);
        const GameObject* self = subject.rt->gameObject();
        for (const Item& other : items) {
            const GameObject* that = other.rt->gameObject();
            if (&other == &subject || IsAncestor(that, self)) continue;
            if (!subject.text && IsAncestor(self, that)) continue;  // a control's own parts
            if (other.canvas < subject.canvas) continue;            // a backdrop canvas
            if (!other.text && Holds(other.bounds, subject.bounds)) continue;
            // An image lying on a control, such as the bottles standing in the fuel gauge.
            if (!subject.text && !other.text && Holds(subject.bounds, other.bounds)) continue;
            if (IsCardOverDimmedLayer(items, subject, other)) continue;
            if (const GameObject* field = InputFieldOf(self); field && field == InputFieldOf(that))
                continue;
            const std::pair key{std::min(subject.order, other.order),
                                std::max(subject.order, other.order)};
            if (reported.contains(key)) continue;
            for (const Rect& mine : subject.boxes) {
                const Rect grown =
                    subject.text ? Grown(mine, kGap * subject.rt->pixelScale().x) : mine;
                bool met = false;
                for (const Rect& theirs : other.boxes) {
                    const Rect meet = Rect::Intersect(grown, theirs);
                    if (meet.empty() || !ShowsThrough(items, subject, other, meet)) continue;
                    std::ostringstream line;
                    line << Describe(subject) << " meets " << Describe(other) << " ("
                         << static_cast<int>(meet.width + 0.5f) << "x"
                         << static_cast<int>(meet.height + 0.5f) << " px)";
                    faults.push_back(line.str());
                    reported.insert(key);
                    met = true;
                    break;
                }
                if (met) break;
            }
        }
    }
    return faults;
}

}  // namespace rd::test
