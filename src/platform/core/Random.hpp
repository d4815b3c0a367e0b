// Random: the game's one shared, seedable random generator; a seed replays identically everywhere.
#pragma once

#include <cstdint>

namespace rd {

// xoshiro128** with its state filled by splitmix64 from the seed, written out in Random.cpp so the
// sequence does not depend on the standard library. Integers use a 32-bit multiply-shift (no
// modulo; bias below span / 2^32, e.g. 2.3e-8 for a span of 100). Floats come from the top 24
// bits of a draw.
class Random {
  public:
    struct State {
        std::uint32_t s[4];
    };

    static constexpr std::uint32_t kDefaultSeed = 0x5EED2024u;  // used until InitState is called

    static void InitState(std::uint32_t seed);    // the engine seeds it from --seed
    static int Range(int min, int maxExclusive);  // min when maxExclusive <= min
    static float Range(float min,
                       float maxInclusive);  // both ends reachable; bounds may be swapped
    static float value();                    // [0, 1], both ends included

    static State GetState();
    // An all-zero state would make xoshiro return zeros forever; it is replaced by the default
    // seed.
    static void SetState(const State& state);
};

}  // namespace rd
