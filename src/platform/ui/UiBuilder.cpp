// UiBuilder: the widgets' standard structures and the layout shorthands.
#include "platform/ui/UiBuilder.hpp"

#include "platform/core/ChildIndex.hpp"
#include "platform/core/Debug.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Mask.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Scrollbar.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Toggle.hpp"

namespace rd {

namespace {

// Builds widgets as small trees of objects and supplies the chained calls that place and style
// them. The Add calls take their object from AddChild and attach components to it; a composite
// widget then makes its parts with further Add calls and hands them to its control. Setters return
// the node they were called on, while Child, Find and the Add calls return a new handle, so
// whatever follows them in a chain acts on the child. Adding to an empty handle gives another
// empty handle.
const Color kControl = Color::Bytes(52, 98, 168);
// The dark base behind a part that moves or changes: the toggle's box and the tracks of the slider
// and scrollbar.
const Color kTrack = Color::Bytes(30, 36, 52);
const Color kLabel = Color::white();

}  // namespace

// The object gets no parent because UiLayout::Run starts only from canvases without one, and it
// needs the RectTransform because Run skips a canvas that has none. Canvases with a higher
// sortingOrder are laid out later and so draw on top.
UiNode MakeCanvas(std::string name, int sortingOrder) {
    GameObject* object = GameObject::Create(std::move(name));
    object->AddComponent<RectTransform>();
    object->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    return UiNode(object);
}

UiNode UiNode::Child(int index) const {
    if (!object_) return UiNode(nullptr);
    Transform* child = object_->transform()->GetChild(index);
    return UiNode(child ? child->gameObject() : nullptr);
}

// An empty node returns before the warning, so in a chain of lookups only the first one that fails
// is logged here.
UiNode UiNode::Find(std::string_view path) const {
    if (!object_) return UiNode(nullptr);
    Transform* found = object_->transform()->Find(path);
    if (!found) Debug::LogWarning("[ui] no \"", path, "\" under ", object_->name());
    return UiNode(found ? found->gameObject() : nullptr);
}

UiNode& UiNode::ExpectIndex(int index) {
    ExpectChildIndex(object_, index);
    return *this;
}

// The RectTransform goes on before anything else, since the layout calls reach the object through
// it. The size is a sizeDelta, so it is the real size only while both anchors are at one point.
UiNode UiNode::AddChild(std::string name, Vector2 size) const {
    if (!object_) return UiNode(nullptr);
    GameObject* child = GameObject::Create(std::move(name), object_->transform());
    child->AddComponent<RectTransform>()->SetSizeDelta(size);
    return UiNode(child);
}

UiNode& UiNode::At(float x, float y) {
    if (RectTransform* rt = rect()) rt->SetAnchoredPosition({x, y});
    return *this;
}

// Between separated anchors the values add to the span of the anchors. With anchors {0, 0} and {0,
// 1}, Size(30, 10) means 30 wide and 10 taller than the parent.
UiNode& UiNode::Size(float width, float height) {
    if (RectTransform* rt = rect()) rt->SetSizeDelta({width, height});
    return *this;
}

UiNode& UiNode::Anchors(Vector2 min, Vector2 max) {
    if (RectTransform* rt = rect()) rt->SetAnchors(min, max);
    return *this;
}

UiNode& UiNode::Pivot(Vector2 pivot) {
    if (RectTransform* rt = rect()) rt->SetPivot(pivot);
    return *this;
}

// This sets the pivot as well, so a different pivot has to be given after this call, as AddToggle
// does.
UiNode& UiNode::Anchor(Vector2 point) {
    Anchors(point, point);
    return Pivot(point);
}

// Replaces anchors, pivot, position and size together, so earlier layout calls on the node are
// lost. With a margin of 10 in a 400 by 60 parent the size delta is -20 each way, which leaves 380
// by 40 in the centre.
UiNode& UiNode::Stretch(float margin) {
    if (RectTransform* rt = rect()) {
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetAnchoredPosition({0, 0});
        rt->SetSizeDelta({-2 * margin, -2 * margin});
    }
    return *this;
}

UiNode& UiNode::Tint(Color color) {
    if (!object_) return *this;
    if (Graphic* graphic = Get<Graphic>()) graphic->SetColor(color);
    return *this;
}

// The object's own Text comes first; a button has none of its own, so the search goes on to its
// label.
UiNode& UiNode::FontSize(float size) {
    if (!object_) return *this;
    Text* text = Get<Text>();
    if (!text) text = object_->GetComponentInChildren<Text>(true);
    if (text) text->SetFontSize(size);
    return *this;
}

UiNode& UiNode::Shadow(Color color, float offset) {
    if (!object_) return *this;
    Text* text = Get<Text>();
    if (!text) text = object_->GetComponentInChildren<Text>(true);
    if (text) text->SetShadow(color, offset);
    return *this;
}

// Unlike FontSize and Shadow, this looks at the object's own Text only: called on a button it
// leaves the label as it is.
UiNode& UiNode::Align(TextAnchor anchor) {
    if (!object_) return *this;
    if (Text* text = Get<Text>()) text->SetAlignment(anchor);
    return *this;
}

// UiLayout::Visit skips an inactive child with everything below it, so a closed node is neither
// laid out nor drawn.
UiNode& UiNode::Closed() {
    if (object_) object_->SetActive(false);
    return *this;
}

UiNode& UiNode::Interactable(bool on) {
    if (!object_) return *this;
    if (Selectable* control = Get<Selectable>()) control->SetInteractable(on);
    return *this;
}

// Here and in the next three calls object_ is tested before Get, which dereferences it.
UiNode& UiNode::Main() {
    if (Selectable* control = object_ ? Get<Selectable>() : nullptr) control->SetMain(true);
    return *this;
}

UiNode& UiNode::Steps(NavStep step) {
    if (Selectable* control = object_ ? Get<Selectable>() : nullptr) control->SetStep(step);
    return *this;
}

UiNode& UiNode::Navigable(bool on) {
    if (Selectable* control = object_ ? Get<Selectable>() : nullptr) control->SetNavigable(on);
    return *this;
}

UiNode& UiNode::TabOrder(int order) {
    if (Selectable* control = object_ ? Get<Selectable>() : nullptr) control->SetTabOrder(order);
    return *this;
}

// Adds to the listeners already there: two OnClick calls in a chain both run, in the order given.
UiNode& UiNode::OnClick(UiCall call) {
    if (!object_) return *this;
    if (Button* button = Get<Button>()) button->onClick.AddListener(std::move(call));
    return *this;
}

UiNode& UiNode::OnPress(UiCall call) {
    if (!object_) return *this;
    if (Button* button = Get<Button>()) button->onPress.AddListener(std::move(call));
    return *this;
}

UiNode& UiNode::OnRelease(UiCall call) {
    if (!object_) return *this;
    if (Button* button = Get<Button>()) button->onRelease.AddListener(std::move(call));
    return *this;
}

UiNode UiNode::AddEmpty(std::string name) {
    return AddChild(std::move(name), {100, 100});
}

// The zero size is only a placeholder, since Stretch sets the final one.
UiNode UiNode::AddPanel(std::string name, Color background) {
    UiNode panel = AddChild(std::move(name), {0, 0});
    if (!panel.exists()) return panel;
    panel.Stretch();
    auto* image = panel.object()->AddComponent<rd::Image>();
    image->SetSprite(SpriteId::RoundedPanel);
    image->SetColor(background);
    panel.object()->AddComponent<Animator>();
    return panel;
}

// The box is 1.6 times the font size high, 44.8 units at size 28. Text wraps by default, so a line
// wider than 400 units breaks and the lines may overrun that height.
UiNode UiNode::AddLabel(std::string name, std::string text, float fontSize) {
    UiNode label = AddChild(std::move(name), {400, fontSize * 1.6f});
    if (!label.exists()) return label;
    auto* shown = label.object()->AddComponent<Text>();
    shown->SetText(std::move(text));
    shown->SetFontSize(fontSize);
    shown->SetAlignment(TextAnchor::MiddleCenter);
    shown->SetColor(kLabel);
    return label;
}

UiNode UiNode::AddImage(std::string name, std::string_view sprite, Color color) {
    UiNode node = AddChild(std::move(name), {64, 64});
    if (!node.exists()) return node;
    auto* image = node.object()->AddComponent<rd::Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    return node;
}

// The image sits on the same object as the control because UiLayout::BuildDrawList shades a
// graphic for press and hover by the Selectable of the same RectTransform.
UiNode UiNode::AddButton(std::string name, std::string label) {
    UiNode button = AddChild(std::move(name), {300, 60});
    if (!button.exists()) return button;
    auto* image = button.object()->AddComponent<rd::Image>();
    image->SetSprite(SpriteId::RoundedPanel);
    image->SetColor(kControl);
    button.object()->AddComponent<rd::Button>();
    if (!label.empty()) button.AddLabel("Text", std::move(label)).Stretch();
    return button;
}

UiNode UiNode::AddToggle(std::string name, bool on, std::string label) {
    UiNode toggle = AddChild(std::move(name), {60, 60});
    if (!toggle.exists()) return toggle;
    auto* control = toggle.object()->AddComponent<rd::Toggle>();
    UiNode box = toggle.AddImage("Background", "panel", kTrack).Stretch();
    // Inset by 6 on each side, the mark is 48 by 48 in the 60 by 60 toggle.
    UiNode mark = box.AddImage("Checkmark", "checkmark", Color::Bytes(90, 220, 120)).Stretch(6);
    mark.Get<rd::Image>()->SetRaycastTarget(false);
    // The mark is handed over before the state is set, so the state has a mark to show or hide.
    control->SetGraphic(mark.Get<rd::Image>());
    control->SetIsOnWithoutNotify(on);
    if (!label.empty()) {
        // Pivot comes after Anchor to override it: the label hangs from the middle of the toggle's
        // right edge by its own left edge, 16 units further right, so it starts 76 units from the
        // toggle's left.
        toggle.AddLabel("Label", std::move(label))
            .Anchor({1, 0.5f})
            .Pivot({0, 0.5f})
            .At(16, 0)
            .Align(TextAnchor::MiddleLeft);
    }
    return toggle;
}

UiNode UiNode::AddSlider(std::string name, float value, float min, float max) {
    UiNode slider = AddChild(std::move(name), {300, 30});
    if (!slider.exists()) return slider;
    auto* control = slider.object()->AddComponent<rd::Slider>();
    slider.AddImage("Background", "panel", kTrack).Stretch();
    // Starts with no width at the slider's left edge and spans its full height.
    UiNode fill = slider.AddImage("Fill", "panel", kControl).Anchors({0, 0}, {0, 1}).Size(0, 0);
    fill.Get<rd::Image>()->SetRaycastTarget(false);
    // The handle stands out from the track: 30 plus 10 makes it 40 high on a 30 high slider.
    UiNode handle = slider.AddImage("Handle", "circle").Anchors({0, 0}, {0, 1}).Size(30, 10);
    control->SetFillRect(fill.rect());
    control->SetHandleRect(handle.rect());
    // The range is set before the value, so the value meets the limits it belongs to.
    control->SetRange(min, max);
    control->SetValueWithoutNotify(value);
    return slider;
}

UiNode UiNode::AddScrollbar(std::string name, float value, float handleSize) {
    UiNode bar = AddChild(std::move(name), {300, 24});
    if (!bar.exists()) return bar;
    // The track is the bar's own image, not a child as in AddSlider, which leaves the handle as
    // child 0.
    bar.object()->AddComponent<rd::Image>()->SetColor(kTrack);
    auto* control = bar.object()->AddComponent<rd::Scrollbar>();
    UiNode handle = bar.AddImage("Handle", "panel", kControl).Size(0, 0);
    control->SetHandleRect(handle.rect());
    control->SetSize(handleSize);
    control->SetValueWithoutNotify(value);
    return bar;
}

UiNode UiNode::AddScrollView(std::string name, bool horizontal, bool vertical) {
    UiNode view = AddChild(std::move(name), {800, 300});
    if (!view.exists()) return view;
    auto* scroll = view.object()->AddComponent<ScrollRect>();
    scroll->SetHorizontal(horizontal);
    scroll->SetVertical(vertical);
    // Clear images over the whole view catch drags that start between the items.
    UiNode viewport = view.AddImage("Viewport", "none", Color::clear()).Stretch();
    // The mask limits the viewport and all that is laid out below it to the viewport's rect, for
    // pointer hits as well as drawing.
    viewport.object()->AddComponent<Mask>();
    // With the pivot on the left edge, a new width from Size extends the content to the right and
    // its start stays put.
    UiNode content = viewport.AddEmpty("Content").Anchors({0, 0}, {0, 1}).Pivot({0, 0.5f});
    // Twice the view's default width. The height is a delta on the viewport's, so content that
    // should scroll vertically needs a value above 0.
    content.Size(1600, 0);
    scroll->SetViewport(viewport.rect());
    scroll->SetContent(content.rect());
    return view;
}

UiNode UiNode::AddInputField(std::string name, std::string placeholder, int characterLimit) {
    UiNode field = AddChild(std::move(name), {400, 60});
    if (!field.exists()) return field;
    auto* image = field.object()->AddComponent<rd::Image>();
    image->SetSprite(SpriteId::RoundedPanel);
    image->SetColor(Color::white());
    auto* control = field.object()->AddComponent<rd::InputField>();
    const Color ink = Color::Bytes(24, 24, 24);
    UiNode hint = field.AddLabel("Placeholder", std::move(placeholder)).Stretch(10);
    // The same ink as the typed text, but at alpha 120 of 255, so the hint looks fainter.
    hint.Align(TextAnchor::MiddleLeft).Tint(Color::Bytes(24, 24, 24, 120));
    UiNode text = field.AddLabel("Text", "").Stretch(10).Align(TextAnchor::MiddleLeft).Tint(ink);
    // Long input runs on in one line instead of breaking at the field's width.
    text.Get<Text>()->SetWrap(false);
    UiNode caret = field.AddImage("Caret", "none", ink).Anchors({0, 0}, {0, 1});
    // At x 10 the caret starts where the inset of the text does; a delta of -16 makes it 44 high
    // in the 60 high field.
    caret.Pivot({0, 0.5f}).Size(3, -16).At(10, 0);
    caret.Get<rd::Image>()->SetRaycastTarget(false);
    control->SetTextComponent(text.Get<Text>());
    control->SetPlaceholder(hint.Get<Text>());
    control->SetCaret(caret.rect());
    control->SetCharacterLimit(characterLimit);
    return field;
}

}  // namespace rd
