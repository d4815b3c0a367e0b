// ModelKit: the engine's model kit (platform/render/ModelKit.hpp) with what the game's models
// share: the vehicles' common colours and the scenery dice.
#pragma once

#include <cstdint>

#include "platform/render/ModelKit.hpp"
#include "platform/ui/Color.hpp"

namespace rd {

// Colours every vehicle shares, the player's and the traffic's.
inline constexpr Color kGlass = Color::Bytes(40, 60, 90);
inline constexpr Color kTyre = Color::Bytes(25, 25, 28);
inline constexpr Color kHeadlamp = Color::Bytes(255, 250, 220);

// A small deterministic generator for scenery, so that building a scene never draws from the
// game's shared random sequence (a run stays reproducible for its seed).
class SceneryDice {
  public:
    explicit SceneryDice(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    float Between(float low, float high);
    int Pick(int count);  // 0 … count − 1

  private:
    std::uint32_t state_;
};

}  // namespace rd
