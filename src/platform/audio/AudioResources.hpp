// AudioResources: Resources::LoadAudioClip, the sound loader beside the text loaders.
#pragma once

#include <memory>
#include <string_view>

#include "platform/audio/AudioClip.hpp"

namespace rd::Resources {

// assets/<path>.wav when that file exists and reads, else the built-in sound synthesised for
// the path; each path is loaded once and shared. An .ogg file is logged as unsupported and the
// built-in sound plays instead. Null, with a logged error, for a path the game does not know.
std::shared_ptr<const AudioClip> LoadAudioClip(std::string_view path);

}  // namespace rd::Resources
