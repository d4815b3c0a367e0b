// Synth: the building blocks of the built-in sounds: tones, sweeps, noise, envelopes, levels.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace rd::synth {

inline constexpr int kRate = 44100;
// Raised whenever a building block below (or the finishing in SynthesiseClip) changes what it
// makes: every clip kept on disk by an older build is then made again (see ClipCache).
inline constexpr std::uint32_t kVersion = 1;

inline std::size_t Frames(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * kRate));
}

// sin(2π × cycles) from a table: the built-ins need tens of millions of sines and
// std::sin would take most of the synthesis budget.
float SineCycles(double cycles);

// A small deterministic white-noise generator, so the game's shared Random is never touched.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

  private:
    std::uint32_t state_;
};

// A one-pole low-pass: cutoff in hertz.
class LowPass {
  public:
    explicit LowPass(float cutoff)
        : a_(1 - std::exp(-2 * 3.14159265f * cutoff / static_cast<float>(kRate))) {}
    float Next(float x) { return y_ += a_ * (x - y_); }

  private:
    float a_;
    float y_ = 0;
};

// Adds a tone whose frequency (Hz) and amplitude follow functions of time in seconds, with the
// given harmonic weights (1 for the fundamental first), into out[start…start+count). Phase
// runs on continuously, so frequency changes make no clicks. With wrap, samples past the end
// of out continue from its start (for loops whose notes ring over the seam).
template <class Frequency, class Amplitude>
void AddTone(std::vector<float>& out, std::size_t start, std::size_t count, Frequency frequency,
             Amplitude amplitude, std::span<const float> harmonics, bool wrap = false) {
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = start + i;
        if (at >= out.size()) {
            if (!wrap || out.empty()) return;
            at %= out.size();
        }
        const double t = static_cast<double>(i) / kRate;
        float value = 0;
        for (std::size_t h = 0; h < harmonics.size(); ++h)
            value += harmonics[h] * SineCycles(phase * static_cast<double>(h + 1));
        out[at] += value * amplitude(t);
        phase += frequency(t) / kRate;
        phase -= std::floor(phase);
    }
}

// The factor that makes a frequency curve complete a whole number of cycles over a loop of
// `frames`, so the loop's end joins its start without a step.
template <class Frequency>
double WholeCycleScale(Frequency frequency, std::size_t frames) {
    double cycles = 0;
    for (std::size_t i = 0; i < frames; ++i)
        cycles += frequency(static_cast<double>(i) / kRate) / kRate;
    return cycles > 0.5 ? std::round(cycles) / cycles : 1.0;
}

// Makes the end of a noise loop flow into its start by cross-fading a tail rendered past the
// end into the first samples: `extended` holds frames + fade samples; returns the loop. Tones
// need no fold: they loop by completing whole cycles.
std::vector<float> FoldLoop(std::vector<float> extended, std::size_t frames);

// Scales to the game's common loudness (RMS −16 dBFS) without letting peaks pass 0.9.
void Normalize(std::vector<float>& samples);

// A note: attack, exponential decay with time constant decay, and a 10 ms release at its
// end; wraps around the end of out (music loops).
void AddNote(std::vector<float>& out, double start, double duration, double frequency,
             std::span<const float> harmonics, double attack, double decay, float level);

// Short fades at the ends of a one-shot so it starts and stops without a click.
void FadeEnds(std::vector<float>& samples, double inSeconds, double outSeconds);

}  // namespace rd::synth
