// BuiltInClips: the table of sound paths and their recipes, and the finishing of each clip.
#include "platform/audio/BuiltInClips.hpp"

#include <array>
#include <string>

#include "platform/audio/Synth.hpp"

namespace rd {

namespace {

using namespace recipes;

// Every sound path the game loads. The sirens loop for as long as the siren is on; the engine
// loops and music run under everything; the rest are one-shots. The last number of a row is
// its recipe's version.
constexpr std::array kClips = {
    BuiltInClip{"SirenSounds/FeuerwehrautoSirenen-GermanFiretruckSound-MP3Klingelton", 2.6, true,
                &FireTruckHorn, 1},
    BuiltInClip{"SirenSounds/RettungswagenSireneSound-GermanAmbulanceMP3Klingelton", 1.8, true,
                &AmbulanceHiLo, 1},
    BuiltInClip{"SirenSounds/SireneDeutschesPolizeiAuto-GermanPoliceCarMP3Klingelton", 4.0, true,
                &PoliceWail, 1},
    BuiltInClip{"SirenSounds/mixkit-emergency-car-arrival-1655", 1.92, true, &EmergencyYelp, 1},
    BuiltInClip{"NewSound/low_off", 1.0, true, &EngineLow, 1},
    BuiltInClip{"NewSound/high_off", 1.0, true, &EngineHigh, 1},
    BuiltInClip{"NewSound/demo_acceleration", 1.8, false, &Accelerate, 1},
    BuiltInClip{"NewSound/demo_deceleration", 1.6, false, &Decelerate, 1},
    BuiltInClip{"sound/break", 1.0, false, &BrakeSqueal, 1},
    BuiltInClip{"sound/small_impact", 0.4, false, &SmallImpact, 1},
    BuiltInClip{"sound/click", 0.05, false, &Click, 1},
    BuiltInClip{"sound/RPG_Menu_Twinkle_03", 0.45, false, &Twinkle, 1},
    BuiltInClip{"sound/Win_01B", 1.8, false, &WinJingle, 1},
    BuiltInClip{"sound/gameover", 8.0, true, &DrivingMusic, 1},  // the driving scene's music
    BuiltInClip{"sound/CrazyPuzzleElectronic", 8.0, true, &MenuMusic, 1},
};

}  // namespace

std::span<const BuiltInClip> BuiltInClips() {
    return kClips;
}

const BuiltInClip* FindBuiltInClip(std::string_view path) {
    for (const BuiltInClip& clip : kClips) {
        if (clip.path == path) return &clip;
    }
    return nullptr;
}

std::vector<float> SynthesiseSamples(const BuiltInClip& recipe) {
    const std::size_t frames = synth::Frames(recipe.seconds);
    std::vector<float> samples = recipe.render(frames);
    samples.resize(frames);
    if (!recipe.loop) synth::FadeEnds(samples, 0.002, 0.01);
    synth::Normalize(samples);
    return samples;
}

std::shared_ptr<const AudioClip> SynthesiseClip(const BuiltInClip& recipe) {
    return std::make_shared<AudioClip>(std::string(recipe.path), SynthesiseSamples(recipe),
                                       synth::kRate, 1);
}

}  // namespace rd
