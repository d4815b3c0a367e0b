// SaveNotice: the line a windowed game shows over every scene while its progress cannot be saved.
#pragma once

#include <string>

#include "platform/core/Component.hpp"
#include "platform/store/PlayerPrefs.hpp"

namespace rd {

class Text;

// Made by the program for a game in a window, before the first scene, on a canvas of its own
// that is kept across scene loads and drawn above every other. The store retries a failed save
// by itself; this only tells the player, from the first failure until a save succeeds.
class SaveNotice : public Behaviour {
  public:
    static constexpr int kSortingOrder = 1000;  // above every scene's canvases

    static SaveNotice* Create();
    // What the notice says for a problem; empty for none.
    static std::string TextFor(PlayerPrefs::SaveProblem problem);

    void Update() override;

    Text* label = nullptr;

  private:
    PlayerPrefs::SaveProblem shown_ = PlayerPrefs::SaveProblem::None;
};

}  // namespace rd
