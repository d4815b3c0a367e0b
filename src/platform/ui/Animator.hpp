// Animator: bool parameters on a panel; "isOpen" opens and closes it with a short animation.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.hpp"

namespace rd {

// Setting "isOpen" true activates the panel and plays the open animation (scale from 0.8 and
// fade in over 0.2 s); false plays the close animation and then deactivates the panel. From the
// moment it starts closing, nothing inside the panel is hit; presses reach what lies behind. The
// animation counts unscaled time, so menus keep moving while the game is paused.
// A panel shown directly (SetActive) shows fully open; one hidden directly counts as closed.
// Other bool parameters are kept for the game to set and read; they animate nothing.
class Animator : public Behaviour {
  public:
    static constexpr const char* kOpenParameter = "isOpen";
    static constexpr float kTransitionSeconds = 0.2f;
    static constexpr float kClosedScale = 0.8f;

    void SetBool(std::string_view name, bool value);
    // False for a parameter never set.
    bool GetBool(std::string_view name) const;

    // 0 closed … 1 open, as the animation stands.
    float openness() const { return openness_; }
    bool isOpening() const { return state_ == State::Opening; }
    bool isClosing() const { return state_ == State::Closing; }
    // What the layout pass applies to the panel's subtree, as a fading group would.
    float alpha() const { return openness_; }
    bool live() const { return state_ == State::Open || state_ == State::Opening; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    enum class State { Open, Closed, Opening, Closing };

    void Open();
    void Close();
    void Apply();
    void SetParameter(std::string_view name, bool value);

    std::vector<std::pair<std::string, bool>> parameters_;
    State state_ = State::Closed;
    float openness_ = 0;
    bool settled_ = false;  // the state was decided (by Awake or by a parameter)
};

}  // namespace rd
