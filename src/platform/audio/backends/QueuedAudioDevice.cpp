// QueuedAudioDevice: opening SDL's output as float stereo, and queueing each frame's mix.
#include "platform/audio/backends/QueuedAudioDevice.hpp"

#include <SDL2/SDL.h>

#include "platform/core/Debug.hpp"

namespace rd {

std::unique_ptr<QueuedAudioDevice> QueuedAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning("Audio: no sound device (", SDL_GetError(), "); the game runs silent");
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    // The spec sets no callback, so SDL plays from its own queue; 0 allowed changes makes SDL
    // convert to this format if the hardware differs.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        Debug::LogWarning("Audio: no sound device (", SDL_GetError(), "); the game runs silent");
        // Balances the init above, as no object exists whose destructor would.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; queued sound would never play without this.
    SDL_PauseAudioDevice(device, 0);
    Debug::Log("Audio: SDL's queue on the '", SDL_GetCurrentAudioDriver(), "' driver");
    return std::unique_ptr<QueuedAudioDevice>(new QueuedAudioDevice(device));
}

QueuedAudioDevice::~QueuedAudioDevice() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void QueuedAudioDevice::Queue(std::span<const float> stereo) {
    // In bytes: 0.25 s at 44100 Hz is 11025 frames, times 2 channels of 4-byte floats, 88200.
    const auto limit = static_cast<Uint32>(kMaxQueuedSeconds * kSampleRate) * 2 * sizeof(float);
    // Tested before adding, so one call's samples may still overshoot the limit.
    if (SDL_GetQueuedAudioSize(device_) > limit) return;  // behind: drop rather than lag
    SDL_QueueAudio(device_, stereo.data(), static_cast<Uint32>(stereo.size_bytes()));
}

}  // namespace rd
