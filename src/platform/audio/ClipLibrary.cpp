// ClipLibrary: the cache, the file-then-built-in choice and its log lines.
#include "platform/audio/ClipLibrary.hpp"

#include <map>

#include "platform/audio/BuiltInClips.hpp"
#include "platform/audio/ClipCache.hpp"
#include "platform/audio/Synth.hpp"
#include "platform/audio/WavReader.hpp"
#include "platform/core/Debug.hpp"

namespace rd {

namespace {

// The single map behind Load, LoadBuiltIn, IsCached and ClearCache, built on first use. It has no
// lock, so calls must not overlap between threads. std::less<> lets find take a string_view
// without building a string.
std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;
    return cache;
}

// A null clip is passed through but not stored, so a path with no sound is tried, and logged,
// again on the next Load.
std::shared_ptr<const AudioClip> Remember(std::string_view path,
                                          std::shared_ptr<const AudioClip> clip) {
    if (clip) Cache().emplace(std::string(path), clip);
    return clip;
}

std::shared_ptr<const AudioClip> Synthesise(std::string_view path) {
    const BuiltInClip* recipe = FindBuiltInClip(path);
    if (!recipe) {
        Debug::LogError("Audio: no sound file and no built-in sound for \"", path, "\"");
        return nullptr;
    }
    // Made where it plays (see AudioSystem); the recipe's length is known without them.
    return std::make_shared<AudioClip>(std::string(path), synth::Frames(recipe->seconds),
                                       synth::kRate, 1,
                                       [recipe] { return ClipCache::LoadSamples(*recipe); });
}

}  // namespace

std::shared_ptr<const AudioClip> ClipLibrary::Load(
    std::string_view path, const std::optional<std::filesystem::path>& file) {
    // Checked before file: the first clip stored for a path wins, even if a later call names
    // another file.
    if (auto cached = Cache().find(path); cached != Cache().end()) return cached->second;
    if (file) {
        // The match is case-sensitive: ".WAV" takes the error branch.
        if (file->extension() == ".wav") {
            if (auto decoded = LoadWavFile(*file, std::string(path)))
                return Remember(path, decoded);
        } else {
            Debug::LogError("Audio: ", file->string(), ": only .wav sound files are supported");
        }
        Debug::Log("Audio: using the built-in sound for \"", path, "\"");
    }
    return Remember(path, Synthesise(path));
}

std::shared_ptr<const AudioClip> ClipLibrary::LoadBuiltIn(std::string_view path) {
    return Load(path, std::nullopt);
}

bool ClipLibrary::IsCached(std::string_view path) {
    return Cache().find(path) != Cache().end();
}

void ClipLibrary::ClearCache() {
    // Clips still held elsewhere live on; the next Load creates a new one.
    Cache().clear();
}

}  // namespace rd
