// Player's sounds: the engine loops and one-shots, brake and crash, and the siren of its kind.
#include "gameplay/EnginePitch.hpp"
#include "gameplay/GamePlayUI.hpp"
#include "gameplay/Player.hpp"
#include "platform/audio/AudioResources.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "profile/GameShop.hpp"

namespace rd {

namespace {

// Gives the vehicle its sounds: SetUpAudio puts one source per sound on the vehicle's object, and
// the siren's clip follows CurrentCarType, so GetCurrentCarType has to run first. On-screen
// buttons enter through OnClick and keys or pads through PedalSoundsFromAxis; both reach
// PedalSound, which starts the one-shots. SelectEngineLoop leaves the loops alone until the engine
// one-shots have ended, then picks one by speed.
std::string_view SirenPath(Player::CarType type) {
    switch (type) {
        case Player::CarType::Ambulance:
            return "SirenSounds/RettungswagenSireneSound-GermanAmbulanceMP3Klingelton";
        case Player::CarType::EmergencyCar:
            return "SirenSounds/mixkit-emergency-car-arrival-1655";
        case Player::CarType::PoliceCar:
            return "SirenSounds/SireneDeutschesPolizeiAuto-GermanPoliceCarMP3Klingelton";
        // Leaves the switch for the return below it, so a value outside the enum gets the fire
        // truck's siren too.
        case Player::CarType::FireTruck:
            break;
    }
    return "SirenSounds/FeuerwehrautoSirenen-GermanFiretruckSound-MP3Klingelton";
}

bool Playing(const AudioSource* source) {
    return source && source->isPlaying();
}

void PauseIfPlaying(AudioSource* source) {
    if (Playing(source)) source->Pause();
}

void PlayUnlessPlaying(AudioSource* source) {
    if (source && !source->isPlaying()) source->Play();
}

void StopIfPlaying(AudioSource* source) {
    if (Playing(source)) source->Stop();
}

}  // namespace

void Player::GetCurrentCarType() {
    CurrentCarType = CarTypeOf(GameShop::IS().CarSel);
}

AudioSource* Player::AddSource(std::string_view path, bool loop) {
    auto* source = gameObject()->AddComponent<AudioSource>();
    source->SetClip(Resources::LoadAudioClip(path));
    source->SetLoop(loop);
    source->SetVolume(GameShop::IS().SoundValue);
    return source;
}

void Player::SetUpAudio() {
    MusicHorn = gameObject()->AddComponent<AudioSource>();
    // The siren source must exist by now, because LoadSirenSound does nothing while MusicHorn is
    // null.
    LoadSirenSound();
    MusicHorn->SetVolume(GameShop::IS().SoundValue);
    MusicHorn->SetLoop(true);
    MusicLowSpeed = AddSource("NewSound/low_off", true);
    MusicHighSpeed = AddSource("NewSound/high_off", true);
    // Clips that don't loop end by themselves, which is what lets SelectEngineLoop take over
    // again.
    MusicAcceleration = AddSource("NewSound/demo_acceleration", false);
    MusicDeceleration = AddSource("NewSound/demo_deceleration", false);
    MusicCresh = AddSource("sound/small_impact", false);
    MusicCarbreak = AddSource("sound/break", false);
}

void Player::LoadSirenSound() {
    if (MusicHorn) MusicHorn->SetClip(Resources::LoadAudioClip(SirenPath(CurrentCarType)));
}

void Player::TurnOnHorn() {
    // Turning the siren on once is enough to clear this; TurnOffHorn does not set it again.
    GamePlayUI::isPlayerWonWithoutHorn = false;
    isHornOn = true;
    if (HornTurnOffGo) HornTurnOffGo->SetActive(true);
    if (HornTurnOnGo) HornTurnOnGo->SetActive(false);
    if (MusicHorn) MusicHorn->Play();
}

void Player::TurnOffHorn() {
    isHornOn = false;
    if (HornTurnOffGo) HornTurnOffGo->SetActive(false);
    if (HornTurnOnGo) HornTurnOnGo->SetActive(true);
    if (MusicHorn) MusicHorn->Pause();
}

void Player::updateSound() {
    const float volume = GameShop::IS().SoundValue;
    for (AudioSource* source : {MusicCarbreak, MusicCresh, MusicHorn.get()}) {
        if (source) source->SetVolume(volume);
    }
}

void Player::PauseEngineSounds() {
    for (AudioSource* source :
         {MusicAcceleration, MusicLowSpeed, MusicHighSpeed, MusicDeceleration}) {
        PauseIfPlaying(source);
    }
}

void Player::SelectEngineLoop() {
    // Both loops get the pitch even while a one-shot plays, so whichever starts next already
    // matches the speed.
    const float pitch = EnginePitch(spd, maxSPD);
    for (AudioSource* loop : {MusicLowSpeed, MusicHighSpeed}) {
        if (loop) loop->SetPitch(pitch);
    }
    // A one-shot always has precedence over the loops.
    if (Playing(MusicAcceleration) || Playing(MusicDeceleration)) return;
    // At 0.5 the low loop plays, at 1 or more the high one.
    if (spd > 0.001f && spd < 1) {
        PauseIfPlaying(MusicHighSpeed);
        PlayUnlessPlaying(MusicLowSpeed);
    } else {
        PauseIfPlaying(MusicLowSpeed);
        PlayUnlessPlaying(MusicHighSpeed);
    }
    // Has to come after the choice above, whose else branch also takes a standing vehicle and has
    // just started the high loop for it.
    if (spd <= 0.001f) PauseEngineSounds();  // a vehicle at rest is silent
}

// The sound setting only gates starting: the opposite one-shot is stopped even with sound off.
void Player::PedalSound(Pedal pedal) {
    const bool sound = GameShop::IS().isSound;
    switch (pedal) {
        case Pedal::Accelerator:
            StopIfPlaying(MusicDeceleration);
            // A one-shot already under way is not restarted, and the loops are paused only when it
            // is about to start.
            if (!Playing(MusicAcceleration) && sound) {
                PauseIfPlaying(MusicHighSpeed);
                PauseIfPlaying(MusicLowSpeed);
                if (MusicAcceleration) MusicAcceleration->Play();
            }
            break;
        case Pedal::Released:
            StopIfPlaying(MusicAcceleration);
            if (!Playing(MusicDeceleration) && sound) {
                PauseIfPlaying(MusicHighSpeed);
                PauseIfPlaying(MusicLowSpeed);
                if (MusicDeceleration) MusicDeceleration->Play();
            }
            break;
        case Pedal::Brake:
            // Each brake press calls Play again, even during an earlier brake sound, and the
            // engine loops carry on.
            if (sound && MusicCarbreak) MusicCarbreak->Play();
            break;
    }
}

void Player::PedalSoundsFromAxis(float vertical) {
    // Only a change of sign counts, so holding the axis does not repeat a sound. Going from 0.7 to
    // -0.4 turns 1 into -1: Released is handled first, then Brake. Going from -0.4 to 0 is silent
    // but still stored, so the next press counts as new.
    const int pedal = vertical > 0 ? 1 : (vertical < 0 ? -1 : 0);
    if (pedal == axisPedal_) return;
    if (axisPedal_ > 0) PedalSound(Pedal::Released);
    if (pedal > 0) PedalSound(Pedal::Accelerator);
    if (pedal < 0) PedalSound(Pedal::Brake);
    axisPedal_ = pedal;
}

void Player::OnClick(int button) {
    // The enum's underlying type is int, so casting any code is valid and an unknown one such as 8
    // reaches default.
    switch (static_cast<DrivingButton>(button)) {
        case DrivingButton::RacePressed:
            isForword = true;
            PedalSound(Pedal::Accelerator);
            break;
        case DrivingButton::RaceReleased:
            isForword = false;
            PedalSound(Pedal::Released);
            break;
        case DrivingButton::BrakePressed:
            isBreak = true;
            PedalSound(Pedal::Brake);
            break;
        case DrivingButton::BrakeReleased:
            isBreak = false;
            break;
        case DrivingButton::LeftPressed:
            isLeft = true;
            break;
        case DrivingButton::LeftReleased:
            isLeft = false;
            break;
        case DrivingButton::RightPressed:
            isRight = true;
            break;
        case DrivingButton::RightReleased:
            isRight = false;
            break;
        default:
            break;
    }
}

}  // namespace rd
