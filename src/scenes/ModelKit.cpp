// ModelKit: the scenery dice.
#include "scenes/ModelKit.hpp"

namespace rd {

float SceneryDice::Between(float low, float high) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly and give a fraction below 1: 0.5 between 16 and 20 is
    // 18.
    return low + (high - low) * static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

int SceneryDice::Pick(int count) {
    const int picked = static_cast<int>(Between(0, static_cast<float>(count)));
    // A count of 0 would return −1, so count must be positive.
    return picked < count ? picked : count - 1;
}

}  // namespace rd
