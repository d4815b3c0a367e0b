// BuiltInClips: the synthesised sound of every sound resource path the game uses.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace rd {

struct BuiltInClip {
    std::string_view path;
    double seconds;                                    // the clip's length
    bool loop;                                         // made to loop without a seam
    std::vector<float> (*render)(std::size_t frames);  // raw mono samples at synth::kRate
    // Raised whenever the recipe's sound changes, so that no clip kept on disk by an older
    // build is played in its place (see ClipCache).
    std::uint32_t version;
};

std::span<const BuiltInClip> BuiltInClips();
const BuiltInClip* FindBuiltInClip(std::string_view path);
// Renders, levels and (for one-shots) fades the ends; deterministic for each path.
std::vector<float> SynthesiseSamples(const BuiltInClip& recipe);
std::shared_ptr<const AudioClip> SynthesiseClip(const BuiltInClip& recipe);

// The recipes, grouped by kind.
namespace recipes {
std::vector<float> FireTruckHorn(std::size_t frames);
std::vector<float> AmbulanceHiLo(std::size_t frames);
std::vector<float> PoliceWail(std::size_t frames);
std::vector<float> EmergencyYelp(std::size_t frames);
std::vector<float> EngineLow(std::size_t frames);
std::vector<float> EngineHigh(std::size_t frames);
std::vector<float> Accelerate(std::size_t frames);
std::vector<float> Decelerate(std::size_t frames);
std::vector<float> BrakeSqueal(std::size_t frames);
std::vector<float> SmallImpact(std::size_t frames);
std::vector<float> Click(std::size_t frames);
std::vector<float> Twinkle(std::size_t frames);
std::vector<float> WinJingle(std::size_t frames);
std::vector<float> DrivingMusic(std::size_t frames);
std::vector<float> MenuMusic(std::size_t frames);
}  // namespace recipes

}  // namespace rd
