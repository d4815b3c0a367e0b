// WavReader: decodes RIFF/WAVE files (integer PCM of 8, 16, 24 or 32 bits, or 32-bit float).
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/AudioClip.hpp"

namespace rd {

// Null, with one logged error naming the problem, for anything that is not a readable WAVE
// file of one or two channels.
std::shared_ptr<const AudioClip> DecodeWav(std::span<const unsigned char> bytes,
                                           const std::string& name);
std::shared_ptr<const AudioClip> LoadWavFile(const std::filesystem::path& file,
                                             const std::string& name);

}  // namespace rd
