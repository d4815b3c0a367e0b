// RunResult: the one-line JSON result of each finished run, read off the game-over screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/replay/SceneLookup.hpp"

namespace rd {

class GamePlayUI;

// Called after every frame. When the game-over screen has just come up, gives the run's
// result: won or lost, the chosen city, level and car, the distance, time left, crashes,
// whether the siren was on, the level's stars and the wallet after the awards, and the frames
// the run took since the previous result.
class RunResultWatcher {
  public:
    explicit RunResultWatcher(std::uint32_t seed) : seed_(seed) {}
    std::optional<std::string> Step();

  private:
    std::string Line(const GamePlayUI* run) const;
    std::string EndlessLine() const;

    std::uint32_t seed_;
    SceneLookup canvas_{"GamePlayCanvas"};
    bool gameOverShown_ = false;
    int frames_ = 0;
};

}  // namespace rd
