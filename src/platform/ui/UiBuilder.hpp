// UiBuilder: short, readable construction of screens in scene code, children in call order.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/GameObject.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiEvent.hpp"

namespace rd {

// A handle on one user-interface object. Every Add… call appends a child at the end, so the
// order of the calls is the child order the game addresses by index. Layout calls return the
// node itself, so a widget reads as one line:
//
//   UiNode canvas = MakeCanvas("Menu");
//   UiNode settings = canvas.AddPanel("setScr").Closed();
//   UiNode go = settings.AddEmpty("GO").Stretch();
//   go.AddToggle("Music", true, "MUSIC").At(0, 80);
//   go.AddButton("Close", "CLOSE").At(0, -200).OnClick(Bind(menu, &Menu::OnClick, 4));
//
// New children sit at the parent's centre with a size that suits the widget.
class UiNode {
  public:
    explicit UiNode(GameObject* object) : object_(object) {}

    GameObject* object() const { return object_; }
    RectTransform* rect() const { return object_->GetComponent<RectTransform>(); }
    template <class T>
    T* Get() const {
        return object_->GetComponent<T>();
    }
    // Children by position or by a path of names ("GO/STEERING/Text"); a missing one is
    // logged and yields a node on nothing, which the checks in tests catch.
    UiNode Child(int index) const;
    UiNode Find(std::string_view path) const;
    bool exists() const { return object_ != nullptr; }
    // The builder's check of a child-order contract (ExpectChildIndex).
    UiNode& ExpectIndex(int index);

    // Layout, in canvas units.
    UiNode& At(float x, float y);             // anchoredPosition
    UiNode& Size(float width, float height);  // sizeDelta
    UiNode& Anchors(Vector2 min, Vector2 max);
    UiNode& Pivot(Vector2 pivot);
    // Anchors and pivot at one point of the parent: (0, 1) top-left, (0.5, 0) bottom middle…
    UiNode& Anchor(Vector2 point);
    // Fills the parent, inset by margin on every side.
    UiNode& Stretch(float margin = 0);

    // Looks and state.
    UiNode& Tint(Color color);     // the colour of the object's graphic
    UiNode& FontSize(float size);  // of the object's text, or its label's
    // A dark copy under the object's text, or its label's, so it reads over a light picture.
    UiNode& Shadow(Color color = Color::Bytes(0, 0, 0, 180), float offset = 2);
    UiNode& Align(TextAnchor anchor);
    UiNode& Closed();               // inactive until opened ("isOpen" true, or SetActive)
    UiNode& Interactable(bool on);  // of the object's control
    // How the keys and the pad treat the object's control (see Selectable).
    UiNode& Main();
    UiNode& Steps(NavStep step);
    UiNode& Navigable(bool on);
    UiNode& TabOrder(int order);
    UiNode& OnClick(UiCall call);  // of the object's button
    UiNode& OnPress(UiCall call);
    UiNode& OnRelease(UiCall call);

    // Children.
    UiNode AddEmpty(std::string name);
    // A full-size panel with a background and an Animator for "isOpen".
    UiNode AddPanel(std::string name, Color background = Color::Bytes(20, 28, 44, 230));
    UiNode AddLabel(std::string name, std::string text, float fontSize = 28);
    UiNode AddImage(std::string name, std::string_view sprite, Color color = Color::white());
    // Child 0 "Text" is the label when one is given.
    UiNode AddButton(std::string name, std::string label = {});
    // Child 0 "Background" with its child 0 "Checkmark"; child 1 "Label" when one is given.
    UiNode AddToggle(std::string name, bool on, std::string label = {});
    // Children "Background", "Fill", "Handle".
    UiNode AddSlider(std::string name, float value, float min = 0, float max = 1);
    // Child 0 "Handle".
    UiNode AddScrollbar(std::string name, float value, float handleSize = 0.2f);
    // Child 0 "Viewport" (masked) holding child 0 "Content", anchored to the viewport's left
    // edge; give the content its width with Size and fill it with children.
    UiNode AddScrollView(std::string name, bool horizontal = true, bool vertical = false);
    // Children "Placeholder", "Text" and "Caret".
    UiNode AddInputField(std::string name, std::string placeholder = {}, int characterLimit = 0);

  private:
    UiNode AddChild(std::string name, Vector2 size) const;

    GameObject* object_;
};

// A top object with a Canvas and its RectTransform.
UiNode MakeCanvas(std::string name = "Canvas", int sortingOrder = 0);

}  // namespace rd
