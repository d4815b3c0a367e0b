// LoginSoundManager: a looping music source at half volume.
#include "online/LoginSoundManager.hpp"

#include "platform/audio/AudioResources.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"

namespace rd {

void LoginSoundManager::Start() {
    BackgroundMusic = gameObject()->AddComponent<AudioSource>();
    BackgroundMusic->SetClip(Resources::LoadAudioClip(kMusicClip));
    BackgroundMusic->SetLoop(true);
    BackgroundMusic->SetVolume(0.5f);
    BackgroundMusic->Play();
}

}  // namespace rd
