// ClipLibrary: every sound by resource path: decoded from a file when there is one, else built in.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.hpp"

namespace rd {

// One process-wide cache: each path is decoded once, or given its built-in sound, and shared
// after that. A built-in sound's samples are made when it first plays (see AudioSystem).
class ClipLibrary {
  public:
    // The clip for path. file, when given, is tried first (.wav only); a file that cannot be
    // read is logged and the built-in sound stands in. Null, with a logged error, when the path
    // has neither.
    static std::shared_ptr<const AudioClip> Load(std::string_view path,
                                                 const std::optional<std::filesystem::path>& file);
    // The cached clip of path, else its built-in sound (cached like the rest).
    static std::shared_ptr<const AudioClip> LoadBuiltIn(std::string_view path);
    static bool IsCached(std::string_view path);
    static void ClearCache();
};

}  // namespace rd
