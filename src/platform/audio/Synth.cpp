// Synth: the sine table, the loop fold, loudness and the fades.
#include "platform/audio/Synth.hpp"

#include <algorithm>
#include <array>
#include <numbers>

namespace rd::synth {

namespace {

// Table steps per full turn: entry i holds the sine of i / 4096 of a cycle, so entry 1024 is the
// peak, 1.0.
constexpr int kTableSize = 4096;

// Built on the first call and shared afterwards. The extra last entry closes the cycle, so
// interpolating from entry 4095 can read its right-hand neighbour without wrapping.
const std::array<float, kTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[static_cast<std::size_t>(i)] =
                static_cast<float>(std::sin(2 * std::numbers::pi * i / kTableSize));
        return t;
    }();
    return table;
}

}  // namespace

// Whole cycles are dropped and the rest is interpolated linearly between two entries: 1.25 cycles
// leaves 0.25, position 1024, result 1.0.
float SineCycles(double cycles) {
    const auto& table = SineTable();
    const double position = (cycles - std::floor(cycles)) * kTableSize;
    const auto index = static_cast<std::size_t>(position);
    const auto t = static_cast<float>(position - static_cast<double>(index));
    return table[index] + (table[index + 1] - table[index]) * t;
}

// extended must hold at least frames samples, since the subtraction is unsigned. The first output
// sample is purely extended[frames], the one rendered right after the last sample kept, so the
// jump back to the start continues the same noise.
std::vector<float> FoldLoop(std::vector<float> extended, std::size_t frames) {
    const std::size_t fade = extended.size() - frames;
    for (std::size_t i = 0; i < fade; ++i) {
        // Equal power: what is folded is noise, unrelated between the two ends.
        const double w = static_cast<double>(i) / static_cast<double>(fade);
        // The squared weights add up to 1: halfway through, both are about 0.707, where linear
        // weights of 0.5 would make the level dip.
        extended[i] = static_cast<float>(extended[i] * std::sqrt(w) +
                                         extended[frames + i] * std::sqrt(1 - w));
    }
    extended.resize(frames);
    return extended;
}

void Normalize(std::vector<float>& samples) {
    if (samples.empty()) return;
    double energy = 0;
    float peak = 0;
    for (float s : samples) {
        energy += static_cast<double>(s) * s;
        peak = std::max(peak, std::fabs(s));
    }
    const double rms = std::sqrt(energy / static_cast<double>(samples.size()));
    // Near silence has no useful gain, and an all-zero clip would divide by zero.
    if (rms <= 1e-9 || peak <= 0) return;
    constexpr double kTargetRms = 0.158;  // −16 dBFS
    constexpr double kPeakLimit = 0.9;
    // The smaller gain wins. RMS 0.1 with peak 0.5 gives min(1.58, 1.8), reaching the target; with
    // peak 0.8 the limit of 1.125 applies and the clip stays quieter.
    const auto gain = static_cast<float>(std::min(kTargetRms / rms, kPeakLimit / peak));
    for (float& s : samples)
        s *= gain;
}

void AddNote(std::vector<float>& out, double start, double duration, double frequency,
             std::span<const float> harmonics, double attack, double decay, float level) {
    constexpr double kRelease = 0.01;
    auto envelope = [=](double t) {
        const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        // Decay starts counting only once the attack is over, so the note reaches its full level
        // first.
        const double fall = std::exp(-std::max(0.0, t - attack) / decay);
        const double release = std::clamp((duration - t) / kRelease, 0.0, 1.0);
        return static_cast<float>(rise * fall * release) * level;
    };
    AddTone(
        out, Frames(start), Frames(duration), [=](double) { return frequency; }, envelope,
        harmonics, true);
}

void FadeEnds(std::vector<float>& samples, double inSeconds, double outSeconds) {
    const std::size_t n = samples.size();
    // Capping both lengths at n keeps a very short clip in bounds; its two fades then overlap and
    // multiply.
    const std::size_t in = std::min(n, Frames(inSeconds));
    const std::size_t out = std::min(n, Frames(outSeconds));
    for (std::size_t i = 0; i < in; ++i)
        samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i)
        samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

}  // namespace rd::synth
