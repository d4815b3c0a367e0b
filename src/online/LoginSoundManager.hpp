// LoginSoundManager: the sign-in screen's background music.
#pragma once

#include "platform/core/Component.hpp"

namespace rd {

class AudioSource;

// On its own object of the sign-in screen; the music stops with the screen.
class LoginSoundManager : public Behaviour {
  public:
    static constexpr const char* kMusicClip = "sound/CrazyPuzzleElectronic";
    AudioSource* BackgroundMusic = nullptr;  // made at start

    void Start() override;
};

}  // namespace rd
