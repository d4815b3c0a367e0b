// EndlessRun: the live state an endless run keeps beside M: its near misses and their chain.
#pragma once

#include "gameplay/NearMissChain.hpp"
#include "profile/GameShop.hpp"

namespace rd {

class EndlessRun {
  public:
    static inline NearMissChain chain;
    static inline int nearMisses = 0;
    static inline float seconds = 0;     // of driving in this run, the chain's clock
    static inline bool newBest = false;  // the run just over beat the best distance or score

    static bool On() { return GameShop::IS().mGameMode == GameShop::kEndlessMode; }
    static void Restart() {
        chain.Restart();
        nearMisses = 0;
        seconds = 0;
        newBest = false;
    }
    // A near miss: counted, chained, and its bonus returned.
    static int NearMiss() {
        nearMisses += 1;
        return chain.Hit(seconds);
    }
    static void Drive(float dt) {
        seconds += dt;
        chain.Advance(seconds);
    }
};

}  // namespace rd
