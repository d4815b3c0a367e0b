// AdAllowanceButton: a reward button that shows when its advertisements are used up, and when
// they come back.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/ui/Color.hpp"

namespace rd {

class Button;
class GameShop;
class Image;
class Text;

// Made by the menu scene's builder on the store's coin-video button and on the fuel screen's
// free-bottle button, and gone with the scene. While the profile's counter of advertisements
// left is 0 the button is greyed out and ignores presses, and its label counts down to the
// refill ("NEXT IN\n1 : 59 : 30"); once that time is over and the refill waits for the menu's
// next start, it says so. With advertisements left it is the button the scene built.
class AdAllowanceButton : public Behaviour {
  public:
    static constexpr Color kSpent = Color::Bytes(84, 92, 110);

    std::int32_t GameShop::*adsLeft = nullptr;
    // Seconds until the counter is filled again during this visit; none once that waits for
    // the menu's next start.
    std::function<std::optional<std::uint64_t>()> secondsUntilBack;

    // What the label reads while none are left.
    static std::string WaitText(std::optional<std::uint64_t> seconds);

    void Start() override;
    void Update() override;

  private:
    void ShowSpent(bool spent);

    Button* button_ = nullptr;
    Image* face_ = nullptr;
    Text* label_ = nullptr;
    std::string readyText_;
    Color readyColour_;
    float readyFont_ = 0;
    bool spent_ = false;
};

}  // namespace rd
