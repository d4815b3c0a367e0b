// ClipCache: built-in sounds kept on disk between starts, so a start reads them back instead of
// synthesising them again.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/BuiltInClips.hpp"

namespace rd {

// The program names the folder at start ($XDG_CACHE_HOME/rescue-drive); with none (the default,
// and what tests get unless they name one) nothing is read or written and every clip is made in
// memory. One file per recipe, named by its path and by its version and the building blocks'
// (synth::kVersion), which the file repeats inside: a recipe changed since a file was written
// never reads it. Files are written under a temporary name and renamed into place, so a reader
// (another start at the same moment) finds a whole file or none; a file that is short, damaged
// or not of this recipe is ignored and written again. The folder is set before any sound is
// made; the rest may be called from any thread (the clip maker's), for different recipes.
class ClipCache {
  public:
    // Empty: keep nothing on disk. Removes what killed starts left half-written there.
    static void SetFolder(std::filesystem::path folder);
    static const std::filesystem::path& folder();
    // Where the recipe's samples are kept; empty with no folder.
    static std::filesystem::path FileFor(const BuiltInClip& recipe);

    // The samples as kept, else synthesised and kept for the next start.
    static std::vector<float> LoadSamples(const BuiltInClip& recipe);
    // The kept samples, or none when there is no whole file of exactly this recipe.
    static std::optional<std::vector<float>> ReadSamples(const BuiltInClip& recipe);
    // Keeps the samples; false (logged once a process) when the folder or file cannot be written.
    static bool WriteSamples(const BuiltInClip& recipe, const std::vector<float>& samples);

    // The same as whole clips.
    static std::shared_ptr<const AudioClip> Load(const BuiltInClip& recipe);
    static std::shared_ptr<const AudioClip> Read(const BuiltInClip& recipe);
    static bool Write(const BuiltInClip& recipe, const AudioClip& clip);
};

}  // namespace rd
