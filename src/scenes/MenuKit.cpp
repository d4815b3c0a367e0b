// MenuKit: the menu screens' panels, cards and buttons.
#include "scenes/MenuKit.hpp"

#include "menus/PlayAnimation.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/ui/Image.hpp"

namespace rd {

UiNode ScreenPanel(UiNode canvas, std::string name, Color background) {
    UiNode panel = canvas.AddPanel(std::move(name), background).Closed();
    // Without a sprite the colour fills the whole rectangle, so a full-screen background has no
    // rounded corners.
    panel.Get<Image>()->SetSprite(SpriteId::None);
    return panel;
}

void AppearAfter(UiNode node, float delay) {
    node.object()->AddComponent<Animation>(Animation::Clip::Appear);
    node.object()->AddComponent<PlayAnimation>()->mDelay = delay;
    // Zero scale keeps the node unseen while the delay runs; the Appear clip then has to bring it
    // up to size.
    node.object()->transform()->SetLocalScale({0, 0, 0});
}

// Sets no position, so callers chain At or Anchor on the returned node.
UiNode Card(UiNode parent, std::string name, float width, float height, Color color) {
    UiNode card = parent.AddImage(std::move(name), "panel", color).Size(width, height);
    return card;
}

// Leaves placing and the click handler to the caller, who chains them on the returned button.
UiNode ActionButton(UiNode parent, std::string name, std::string label, float width, float height,
                    Color color, float fontSize) {
    return parent.AddButton(std::move(name), std::move(label))
        .Size(width, height)
        .Tint(color)
        .FontSize(fontSize);
}

}  // namespace rd
