// EffectRecipes: the brake squeal, the impact, the two clicks and the win jingle.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/BuiltInClips.hpp"
#include "platform/audio/Synth.hpp"

namespace rd::recipes {

namespace {

// Noise with a decaying envelope, filtered by a low-pass (cutoff) or, with highPass, by what
// the low-pass takes away.
void AddBurst(std::vector<float>& out, double decay, float cutoff, bool highPass, float level,
              std::uint32_t seed) {
    synth::Noise noise(seed);
    synth::LowPass filter(cutoff);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / synth::kRate;
        const float x = noise.Next();
        const float low = filter.Next(x);
        out[i] += (highPass ? x - low : low) * level * static_cast<float>(std::exp(-t / decay));
    }
}

}  // namespace

// Tyres squealing: a high, wavering tone with a hiss, swelling and dying away.
std::vector<float> BrakeSqueal(std::size_t frames) {
    std::vector<float> out(frames, 0.0f);
    const double length = static_cast<double>(frames) / synth::kRate;
    auto swell = [=](double t) {
        return static_cast<float>(std::min(1.0, t / 0.05) *
                                  std::clamp((length - t) / 0.35, 0.0, 1.0));
    };
    static constexpr float kSqueal[] = {1.0f, 0.25f, 0.08f};
    synth::AddTone(
        out, 0, frames, [](double t) { return 2900 + 70 * std::sin(2 * std::numbers::pi * 7 * t); },
        swell, kSqueal);
    std::vector<float> hiss(frames, 0.0f);
    AddBurst(hiss, 10.0, 3000, true, 0.5f, 41);
    for (std::size_t i = 0; i < frames; ++i)
        out[i] += hiss[i] * swell(static_cast<double>(i) / synth::kRate);
    return out;
}

// A small crash: a dull thump, a crack of noise and a short metallic ring.
std::vector<float> SmallImpact(std::size_t frames) {
    std::vector<float> out(frames, 0.0f);
    static constexpr float kPure[] = {1.0f};
    synth::AddTone(
        out, 0, frames, [](double t) { return 90 - 30 * std::min(1.0, t / 0.1); },
        [](double t) { return static_cast<float>(std::exp(-t / 0.08)); }, kPure);
    AddBurst(out, 0.03, 2500, false, 2.5f, 43);
    for (double partial : {410.0, 1130.0, 1870.0}) {
        synth::AddTone(
            out, 0, frames, [=](double) { return partial; },
            [](double t) { return static_cast<float>(0.25 * std::exp(-t / 0.1)); }, kPure);
    }
    return out;
}

// A dry button click: a tick of noise over a very short blip.
std::vector<float> Click(std::size_t frames) {
    std::vector<float> out(frames, 0.0f);
    static constexpr float kBlip[] = {1.0f, 0.3f};
    synth::AddTone(
        out, 0, frames, [](double) { return 1800.0; },
        [](double t) { return static_cast<float>(std::exp(-t / 0.008)); }, kBlip);
    AddBurst(out, 0.003, 6000, true, 1.5f, 47);
    return out;
}

// The menu's twinkle: two bright bell notes, a fifth apart, one after the other.
std::vector<float> Twinkle(std::size_t frames) {
    std::vector<float> out(frames, 0.0f);
    static constexpr float kBell[] = {1.0f, 0.0f, 0.3f, 0.0f, 0.1f};
    const double length = static_cast<double>(frames) / synth::kRate;
    synth::AddNote(out, 0.0, length, 1318.5, kBell, 0.003, 0.12, 1.0f);
    synth::AddNote(out, 0.07, length - 0.07, 1975.5, kBell, 0.003, 0.12, 0.8f);
    return out;
}

// The win jingle: a rising major arpeggio and a held chord on top.
std::vector<float> WinJingle(std::size_t frames) {
    std::vector<float> out(frames, 0.0f);
    static constexpr float kChime[] = {1.0f, 0.0f, 0.33f, 0.0f, 0.2f, 0.0f, 0.1f};
    const double length = static_cast<double>(frames) / synth::kRate;
    const double steps[] = {523.25, 659.25, 783.99};
    for (int i = 0; i < 3; ++i)
        synth::AddNote(out, 0.15 * i, 0.3, steps[i], kChime, 0.005, 0.25, 0.8f);
    for (double note : {1046.5, 1318.5, 1568.0})
        synth::AddNote(out, 0.45, length - 0.45, note, kChime, 0.01, 0.5, 0.6f);
    return out;
}

}  // namespace rd::recipes
