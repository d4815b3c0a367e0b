// HudReadouts: the driving HUD's way-to-the-site bar and the near-miss bonus shown by the score.
#pragma once

#include <string>

#include "platform/core/Component.hpp"

namespace rd {

class Image;
class Text;

// Sits on the driving scene's canvas, made by the HUD builder, and only reads the run: each
// LateUpdate, after the vehicle and the traffic have moved, it fills the bar by the share of
// the way driven to where the vehicle stops in front of the site, and when the score has risen
// by a whole bonus since the frame before it shows "+100" (or "+200" for two at once) beside
// the score for kBonusSeconds of game time. A score that falls (a new run) hides the bonus.
class HudReadouts : public Behaviour {
  public:
    static constexpr float kBonusSeconds = 1.0f;
    static constexpr int kBonus = 100;  // one near miss

    // Set by the scene.
    Image* wayFill = nullptr;   // a Filled image
    Text* bonusText = nullptr;  // its object is shown only while the bonus is

    // The share of the way for a distance driven, 0 to 1.
    static float WayShare(float distance);
    // The bonus text for a rise of the score in one frame; empty below one whole bonus.
    static std::string BonusFor(float rise);

    void Start() override;
    void LateUpdate() override;

  private:
    void ShowBonus(bool on);

    float lastScore_ = 0;
    float bonusLeft_ = 0;  // seconds of game time
};

}  // namespace rd
