// MusicRecipes: the two music loops, four bars at 120 beats a minute, notes ringing over the seam.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/BuiltInClips.hpp"
#include "platform/audio/Synth.hpp"

namespace rd::recipes {

namespace {

constexpr double kBeat = 0.5;  // seconds at 120 beats a minute

double Note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

void Kick(std::vector<float>& out, double at) {
    static constexpr float kPure[] = {1.0f};
    synth::AddTone(
        out, synth::Frames(at), synth::Frames(0.3),
        [](double t) { return 45 + 75 * std::exp(-t / 0.03); },
        [](double t) {
            return static_cast<float>(std::exp(-t / 0.12) * std::clamp((0.3 - t) / 0.01, 0.0, 1.0));
        },
        kPure, true);
}

// A noise hit (hat or snare), wrapping around the loop's end like the notes.
void Hit(std::vector<float>& out, double at, double decay, float cutoff, bool highPass, float level,
         std::uint32_t seed) {
    synth::Noise noise(seed);
    synth::LowPass filter(cutoff);
    const std::size_t start = synth::Frames(at);
    const std::size_t count = synth::Frames(decay * 6);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / synth::kRate;
        const float x = noise.Next();
        const float low = filter.Next(x);
        const double tail = std::clamp(static_cast<double>(count - i) / 200.0, 0.0, 1.0);
        out[(start + i) % out.size()] +=
            (highPass ? x - low : low) * level * static_cast<float>(std::exp(-t / decay) * tail);
    }
}

struct Chord {
    int root;                  // semitones from A4
    std::array<int, 3> tones;  // semitones from A4, low to high
};

}  // namespace

// Driving music: a pushing minor-key bass line, a four-on-the-floor beat and a soft pad
// (A minor, F, C, G).
std::vector<float> DrivingMusic(std::size_t frames) {
    std::vector<float> out(frames, 0.0f);
    static constexpr float kBass[] = {1.0f, 0.5f, 0.3f, 0.15f};
    static constexpr float kPad[] = {1.0f, 0.2f, 0.1f};
    static constexpr float kLead[] = {1.0f, 0.0f, 0.3f, 0.0f, 0.12f};
    const Chord bars[] = {
        {-24, {0, 3, 7}}, {-28, {-4, 0, 3}}, {-21, {-9, -5, -2}}, {-26, {-2, 2, 5}}};
    static constexpr int kRiff[] = {12, 15, 19, 15, 22, 19, 15, 12};
    for (int bar = 0; bar < 4; ++bar) {
        const double barStart = bar * 4 * kBeat;
        const Chord& c = bars[bar];
        for (int eighth = 0; eighth < 8; ++eighth) {
            const int octave = eighth % 2 == 1 ? 12 : 0;
            synth::AddNote(out, barStart + eighth * kBeat / 2, kBeat / 2, Note(c.root + octave),
                           kBass, 0.005, 0.2, 0.9f);
        }
        for (int tone : c.tones)
            synth::AddNote(out, barStart, 4 * kBeat, Note(tone), kPad, 0.3, 3.0, 0.12f);
        for (int step = 0; step < 8; ++step) {
            if (step % 3 == 2) continue;
            synth::AddNote(out, barStart + step * kBeat / 2, kBeat / 2, Note(c.root + kRiff[step]),
                           kLead, 0.01, 0.12, 0.18f);
        }
        for (int beat = 0; beat < 4; ++beat) {
            const double at = barStart + beat * kBeat;
            Kick(out, at);
            Hit(out, at + kBeat / 2, 0.02, 7000, true, 0.35f,
                101 + static_cast<std::uint32_t>(beat));
            if (beat % 2 == 1) Hit(out, at, 0.06, 3500, false, 0.9f, 202);
        }
    }
    return out;
}

// Menu music: a bouncing major-key arpeggio of bleeps over a light bass and hand claps
// (C, A minor, F, G).
std::vector<float> MenuMusic(std::size_t frames) {
    std::vector<float> out(frames, 0.0f);
    static constexpr float kBleep[] = {1.0f, 0.0f, 0.33f, 0.0f, 0.2f, 0.0f, 0.14f};
    static constexpr float kBass[] = {1.0f, 0.35f, 0.1f};
    const Chord bars[] = {
        {-21, {3, 7, 10}}, {-24, {0, 3, 7}}, {-28, {-4, 0, 3}}, {-26, {-2, 2, 5}}};
    static constexpr int kPattern[] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int bar = 0; bar < 4; ++bar) {
        const double barStart = bar * 4 * kBeat;
        const Chord& c = bars[bar];
        for (int sixteenth = 0; sixteenth < 16; ++sixteenth) {
            const int tone = c.tones[static_cast<std::size_t>(kPattern[sixteenth % 8])];
            const int lift = sixteenth >= 8 ? 12 : 0;
            synth::AddNote(out, barStart + sixteenth * kBeat / 4, kBeat / 4, Note(tone + lift),
                           kBleep, 0.003, 0.06, 0.35f);
        }
        for (int beat = 0; beat < 4; ++beat) {
            const double at = barStart + beat * kBeat;
            synth::AddNote(out, at, kBeat, Note(c.root + (beat == 2 ? 7 : 0)), kBass, 0.01, 0.25,
                           0.8f);
            if (beat % 2 == 1) Hit(out, at, 0.04, 2500, true, 0.6f, 303);
        }
    }
    return out;
}

}  // namespace rd::recipes
