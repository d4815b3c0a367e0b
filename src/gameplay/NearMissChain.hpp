// NearMissChain: near misses in quick succession multiply the bonus of an endless run.
#pragma once

#include <algorithm>

namespace rd {

// Times are the run's seconds of driving. A near miss within kWindow of the one before adds to
// the chain; a crash, or kWindow without one, ends it.
class NearMissChain {
  public:
    static constexpr float kWindow = 3;
    static constexpr int kMostMultiplier = 5;
    static constexpr int kBonus = 100;

    // A near miss now: the bonus it earns, 100 times the multiplier.
    int Hit(float now) {
        length_ = length_ > 0 && now - last_ <= kWindow ? length_ + 1 : 1;
        last_ = now;
        longest_ = std::max(longest_, length_);
        return kBonus * multiplier();
    }
    // Ends the chain once its window has passed.
    void Advance(float now) {
        if (length_ > 0 && now - last_ > kWindow) length_ = 0;
    }
    void Break() { length_ = 0; }
    void Restart() { *this = NearMissChain{}; }

    // The near misses of the chain going on, 0 when none.
    int length() const { return length_; }
    int longest() const { return longest_; }
    // What the current chain multiplies by: ×1 for a lone near miss, up to ×5.
    int multiplier() const { return std::clamp(length_, 1, kMostMultiplier); }

  private:
    int length_ = 0;
    int longest_ = 0;
    float last_ = 0;
};

}  // namespace rd
