// EngineRecipes: the engine as firing harmonics over noise: two loops and the rev-up and -down.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/BuiltInClips.hpp"
#include "platform/audio/Synth.hpp"

namespace rd::recipes {

namespace {

constexpr float kLowHarmonics[] = {1.0f, 0.7f, 0.5f, 0.35f, 0.25f, 0.18f, 0.12f, 0.08f};
constexpr float kHighHarmonics[] = {1.0f, 0.8f, 0.65f, 0.5f, 0.4f, 0.3f, 0.22f, 0.15f, 0.1f};

// Intake and exhaust rush: low-passed noise, throbbing with the firing rate.
template <class Throb>
void AddRush(std::vector<float>& out, std::size_t frames, float cutoff, float level, Throb throb,
             std::uint32_t seed) {
    synth::Noise noise(seed);
    synth::LowPass filter(cutoff);
    for (std::size_t i = 0; i < frames && i < out.size(); ++i) {
        const double t = static_cast<double>(i) / synth::kRate;
        out[i] += filter.Next(noise.Next()) * level * throb(t);
    }
}

// A steady engine: firing frequency f0 (whole cycles per second, so any whole-second loop
// joins), uneven cylinders at half that rate, and its rush folded into a seamless loop.
std::vector<float> EngineLoop(std::size_t frames, double f0, std::span<const float> harmonics,
                              float unevenness, float cutoff, float rushLevel) {
    const std::size_t fade = synth::Frames(0.06);
    const auto throb = [=](double t) {
        return static_cast<float>(1 -
                                  unevenness * (0.5 + 0.5 * std::sin(std::numbers::pi * f0 * t)));
    };
    std::vector<float> rush(frames + fade, 0.0f);
    AddRush(rush, rush.size(), cutoff, rushLevel, throb, static_cast<std::uint32_t>(f0 * 977));
    std::vector<float> out = synth::FoldLoop(std::move(rush), frames);
    synth::AddTone(
        out, 0, frames, [=](double) { return f0; }, throb, harmonics);
    return out;
}

// An engine whose firing frequency follows a curve, for the one-shots.
template <class Pitch, class Loudness>
std::vector<float> Rev(std::size_t frames, Pitch pitch, Loudness loudness, std::uint32_t seed) {
    std::vector<float> out(frames, 0.0f);
    synth::AddTone(out, 0, frames, pitch, loudness, kHighHarmonics);
    AddRush(out, frames, 900, 0.6f, loudness, seed);
    return out;
}

}  // namespace

std::vector<float> EngineLow(std::size_t frames) {
    return EngineLoop(frames, 42, kLowHarmonics, 0.3f, 400, 0.5f);
}

std::vector<float> EngineHigh(std::size_t frames) {
    return EngineLoop(frames, 96, kHighHarmonics, 0.15f, 1500, 0.6f);
}

// Revving up from idle to high revs, easing into the top.
std::vector<float> Accelerate(std::size_t frames) {
    return Rev(
        frames, [](double t) { return 45 + 110 * (1 - std::exp(-t / 0.6)); },
        [](double t) { return static_cast<float>(std::min(1.0, 0.5 + t)); }, 31);
}

// Letting off: the revs sink and the sound fades toward idle.
std::vector<float> Decelerate(std::size_t frames) {
    return Rev(
        frames, [](double t) { return 50 + 90 * std::exp(-t / 0.5); },
        [](double t) { return static_cast<float>(0.35 + 0.65 * std::exp(-t / 0.6)); }, 37);
}

}  // namespace rd::recipes
