// AdAllowanceButton: the reward button's two faces, ready and used up with its countdown.
#include "menus/AdAllowanceButton.hpp"

#include "menus/MenuTimers.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameShop.hpp"

namespace rd {

namespace {

constexpr float kWaitFontShare = 0.7f;  // two lines where the ready label has one

}  // namespace

std::string AdAllowanceButton::WaitText(std::optional<std::uint64_t> seconds) {
    if (!seconds) return "MORE AFTER\nYOUR NEXT RUN";
    std::string text = "NEXT IN\n";
    AppendCountdown(text, *seconds);
    return text;
}

// Keeps the label, font size and colour the scene gave the button, before Update can overwrite
// them, so ShowSpent can restore them.
void AdAllowanceButton::Start() {
    button_ = GetComponent<Button>();
    face_ = GetComponent<Image>();
    Transform* child = transform()->GetChild(0);
    label_ = child ? child->GetComponent<Text>() : nullptr;
    if (label_) {
        readyText_ = label_->text();
        readyFont_ = label_->fontSize();
    }
    if (face_) readyColour_ = face_->color();
}

void AdAllowanceButton::Update() {
    const bool spent = adsLeft && GameShop::IS().*adsLeft <= 0;
    // The face is redone only when the state flips. spent_ starts false, so a button with
    // advertisements left is never touched, and one without any changes on its first Update.
    if (spent != spent_) ShowSpent(spent);
    if (spent) {
        SetTextIfChanged(label_, WaitText(secondsUntilBack ? secondsUntilBack() : std::nullopt));
    }
}

void AdAllowanceButton::ShowSpent(bool spent) {
    // Set before the return for a missing label, so such a button is not redone every frame.
    spent_ = spent;
    if (button_) button_->SetInteractable(!spent);
    if (face_) face_->SetColor(spent ? kSpent : readyColour_);
    if (!label_) return;
    // Scaled from the saved size, never the current one, so repeated flips don't shrink it: 40
    // gives 28, then 40 again.
    label_->SetFontSize(spent ? readyFont_ * kWaitFontShare : readyFont_);
    if (!spent) label_->SetText(readyText_);
}

}  // namespace rd
