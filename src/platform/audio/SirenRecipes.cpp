// SirenRecipes: the four sirens, each a tone of its own shape that loops on whole cycles.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/BuiltInClips.hpp"
#include "platform/audio/Synth.hpp"

namespace rd::recipes {

namespace {

// A siren is one tone following a periodic pitch curve; scaling the curve to whole cycles over
// the loop makes the seam inaudible.
template <class Pitch>
std::vector<float> Siren(std::size_t frames, Pitch pitch, std::span<const float> harmonics) {
    std::vector<float> out(frames, 0.0f);
    const double scale = synth::WholeCycleScale(pitch, frames);
    synth::AddTone(
        out, 0, frames, [&](double t) { return pitch(t) * scale; }, [](double) { return 1.0f; },
        harmonics);
    return out;
}

// Two tones of period seconds each, with a short glide between them.
auto TwoTone(double first, double second, double each) {
    return [=](double t) {
        constexpr double kGlide = 0.02;
        const double inCycle = std::fmod(t, 2 * each);
        const double toSecond = std::clamp((inCycle - each) / kGlide, 0.0, 1.0);
        const double backToFirst = std::clamp(inCycle / kGlide, 0.0, 1.0);
        const double blend = inCycle < each ? 1 - backToFirst : toSecond;
        return first + (second - first) * blend;
    };
}

}  // namespace

// The German fire-truck horn: two low, brassy tones a fourth apart, 0.65 s each.
std::vector<float> FireTruckHorn(std::size_t frames) {
    static constexpr float kBrass[] = {1.0f, 0.75f, 0.6f, 0.45f, 0.32f, 0.22f, 0.14f, 0.08f};
    return Siren(frames, TwoTone(370, 494, 0.65), kBrass);
}

// The ambulance's high–low: two high, almost pure tones, quicker, 0.45 s each.
std::vector<float> AmbulanceHiLo(std::size_t frames) {
    static constexpr float kPure[] = {1.0f, 0.12f, 0.05f};
    return Siren(frames, TwoTone(960, 770, 0.45), kPure);
}

// The police wail: a slow rise and fall between 600 and 1400 Hz over four seconds.
std::vector<float> PoliceWail(std::size_t frames) {
    static constexpr float kWail[] = {1.0f, 0.3f, 0.12f, 0.05f};
    return Siren(
        frames,
        [](double t) {
            const double phase = std::fmod(t / 4.0, 1.0);
            // Rises for 60 % of the cycle, falls for the rest, smooth at both turns.
            const double shape = phase < 0.6
                                     ? 0.5 - 0.5 * std::cos(std::numbers::pi * phase / 0.6)
                                     : 0.5 + 0.5 * std::cos(std::numbers::pi * (phase - 0.6) / 0.4);
            return 600 + 800 * shape;
        },
        kWail);
}

// The fast emergency yelp: a quick sweep up, 0.32 s, over and over.
std::vector<float> EmergencyYelp(std::size_t frames) {
    static constexpr float kYelp[] = {1.0f, 0.4f, 0.2f, 0.08f};
    return Siren(
        frames,
        [](double t) {
            const double phase = std::fmod(t / 0.32, 1.0);
            const double rise = phase < 0.85 ? phase / 0.85 : 1 - (phase - 0.85) / 0.15;
            return 750 + 900 * std::sqrt(rise);
        },
        kYelp);
}

}  // namespace rd::recipes
