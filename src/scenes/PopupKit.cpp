// PopupKit: the shared pieces of the menu's popups.
#include "scenes/PopupKit.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace rd::popup {

UiNode AddScreen(UiNode parent, std::string name) {
    UiNode screen = parent.AddPanel(std::move(name), palette::kDeepDim);
    screen.Get<Image>()->SetSprite(SpriteId::None);  // the dim reaches every corner
    return screen.Closed();
}

UiNode AddCard(UiNode screen, float width, float height) {
    return screen.AddImage("Card", "panel", palette::kSolidCard).Size(width, height);
}

UiNode AddHeader(UiNode card, std::string title, Color colour) {
    UiNode header = card.AddImage("Header", "panel", colour).Anchors({0, 1}, {1, 1});
    header.Pivot({0.5f, 1}).Size(-24, 84).At(0, -12);
    header.AddLabel("Title", std::move(title), 40).Stretch(8).Get<Text>()->SetBestFit(22);
    return header;
}

UiNode AddCloseButton(UiNode card, UiCall call) {
    constexpr float kSize = 64;
    constexpr float kInset = 22;  // from the card's corner, so it stands inside the header
    UiNode close = card.AddButton("Close", "X").Anchor({1, 1}).Size(kSize, kSize);
    close.At(-kInset, -kInset).Get<Image>()->SetSprite(SpriteId::Circle);
    close.Tint(palette::kWarmRed).FontSize(32).OnClick(std::move(call));
    // The header's title keeps clear of the button on the right, and as far from the left edge
    // so that it stays in the middle.
    if (Transform* title = card.object()->transform()->Find("Header/Title")) {
        const float room = kInset + kSize + 8;
        title->GetComponent<RectTransform>()->SetSizeDelta({-2 * room, -16});
    }
    return close;
}

UiNode AddPriceButton(UiNode parent, std::string name, std::string amount,
                      std::string_view currencySprite, Color colour) {
    UiNode button = parent.AddButton(std::move(name), std::move(amount)).Tint(colour);
    // The button's own caption is child 0, moved left to make room for the icon.
    button.Child(0).FontSize(36).At(-24, 0);
    UiNode icon = button.AddImage("Currency", currencySprite).Anchor({1, 0.5f});
    icon.Size(44, 44).At(-18, 0);
    // Without this the icon could take the press meant for the button.
    icon.Get<Image>()->SetRaycastTarget(false);
    return button;
}

}  // namespace rd::popup
