// Random: xoshiro128** seeded through splitmix64, and the integer and float ranges built on it.
#include "platform/core/Random.hpp"

namespace rd {

namespace {

constexpr std::uint32_t kMax24 = (1u << 24) - 1;

constexpr std::uint32_t RotateLeft(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

constexpr std::uint64_t SplitMix64(std::uint64_t& x) {
    x += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr bool IsZero(const Random::State& state) {
    return (state.s[0] | state.s[1] | state.s[2] | state.s[3]) == 0;
}

constexpr Random::State Seeded(std::uint32_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    Random::State state{{static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
                         static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)}};
    if (IsZero(state)) state.s[0] = 1;  // practically unreachable, but xoshiro must not start at 0
    return state;
}

constinit Random::State gState = Seeded(Random::kDefaultSeed);

std::uint32_t Next() {
    std::uint32_t* s = gState.s;
    const std::uint32_t result = RotateLeft(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 11);
    return result;
}

std::uint32_t Next24() {
    return Next() >> 8;
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    gState = Seeded(seed);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // At most 2^32 - 1, so it fits; the multiply-shift maps a draw onto [0, span).
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    const std::uint64_t scaled = (static_cast<std::uint64_t>(Next()) * span) >> 32;
    return static_cast<int>(min + static_cast<std::int64_t>(scaled));
}

float Random::Range(float min, float maxInclusive) {
    float low = min;
    float high = maxInclusive;
    if (high < low) {
        low = maxInclusive;
        high = min;
    }
    const std::uint32_t k = Next24();
    // The ends are returned exactly; rounding in between must not make them unreachable.
    if (k == 0) return low;
    if (k == kMax24) return high;
    // In double so the span cannot overflow; one operation per statement so no compiler fuses
    // them into an FMA, which would change the last bit on some machines.
    const double span = static_cast<double>(high) - static_cast<double>(low);
    const double offset = span * (static_cast<double>(k) / kMax24);
    const double mixed = static_cast<double>(low) + offset;
    const auto result = static_cast<float>(mixed);
    if (result < low) return low;
    if (result > high) return high;
    return result;
}

float Random::value() {
    return static_cast<float>(Next24()) / static_cast<float>(kMax24);
}

Random::State Random::GetState() {
    return gState;
}

void Random::SetState(const State& state) {
    gState = IsZero(state) ? Seeded(kDefaultSeed) : state;
}

}  // namespace rd
