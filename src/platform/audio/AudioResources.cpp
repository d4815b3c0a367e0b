// AudioResources: finds a sound file under the assets folder and hands it to the clip library.
#include "platform/audio/AudioResources.hpp"

#include "platform/audio/ClipLibrary.hpp"
#include "platform/resources/Resources.hpp"

namespace rd::Resources {

std::shared_ptr<const AudioClip> LoadAudioClip(std::string_view path) {
    if (ClipLibrary::IsCached(path)) return ClipLibrary::LoadBuiltIn(path);
    return ClipLibrary::Load(path, FindAsset(path, {".wav", ".ogg"}));
}

}  // namespace rd::Resources
