// MixerDevice: opening SDL2_mixer, and the queue between the game's frames and its output thread.
#include "platform/audio/backends/MixerDevice.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/core/Debug.hpp"

namespace rd {

namespace {

// ALSA writes its own lines to stderr while SDL probes it (eight of them when there is no sound
// card); the one warning below says what matters, and ALSA's words go to the debug log.
void AlsaToDebugLog(const char* file, int line, const char* function, int error, const char* format,
                    ...) {
    if (!Debug::IsActive(LogLevel::Debug)) return;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Debug::LogDebug("Audio: ALSA ", file, ":", line, " ", function, ": ", text, error ? " (" : "",
                    error ? snd_strerror(error) : "", error ? ")" : "");
}

bool OpenOutput(const char* driver) {
    snd_lib_error_set_handler(&AlsaToDebugLog);
    if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Float samples in stereo, about 23 ms per output block.
    if (Mix_OpenAudio(MixerDevice::kSampleRate, AUDIO_F32SYS, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

std::unique_ptr<MixerDevice> MixerDevice::Open(bool forceDummy) {
    bool dummy = forceDummy;
    if (!forceDummy && !OpenOutput(nullptr)) {
        Debug::LogWarning("Audio: no sound device (", SDL_GetError(), "); the game runs silent");
        dummy = true;
    }
    if (dummy && !OpenOutput("dummy")) {
        Debug::LogError("Audio: not even SDL's dummy output opens: ", SDL_GetError());
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    if (rate != kSampleRate || format != AUDIO_F32SYS || channels != 2) {
        Debug::LogError("Audio: the mixer opened as ", rate, " Hz, ", channels,
                        " channels, format ", format, "; the game runs silent");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerDevice> device(new MixerDevice());
    device->dummy_ = dummy;
    device->queue_.assign(static_cast<std::size_t>(kCushionSeconds * kSampleRate) * 2, 0.0f);
    Mix_HookMusic(&MixerDevice::Hook, device.get());
    Debug::Log("Audio: SDL2_mixer on the '", SDL_GetCurrentAudioDriver(), "' driver");
    return device;
}

MixerDevice::~MixerDevice() {
    Mix_HookMusic(nullptr, nullptr);  // waits for the output thread to leave the hook
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerDevice::Queue(std::span<const float> stereo) {
    std::lock_guard lock(mutex_);
    if (head_ > 0 && head_ * 2 > queue_.size()) {
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }
    queue_.insert(queue_.end(), stereo.begin(), stereo.end());
    // After a stall (a debugger, a slow load) drop the oldest sound rather than lag behind.
    const std::size_t limit = static_cast<std::size_t>(kMaxQueuedSeconds * kSampleRate) * 2;
    if (queue_.size() - head_ > limit) head_ = queue_.size() - limit;
}

void MixerDevice::Hook(void* self, unsigned char* stream, int bytes) {
    static_cast<MixerDevice*>(self)->Fill(reinterpret_cast<float*>(stream),
                                          static_cast<std::size_t>(bytes) / sizeof(float));
}

void MixerDevice::Fill(float* out, std::size_t samples) {
    std::lock_guard lock(mutex_);
    const std::size_t available = std::min(samples, queue_.size() - head_);
    float peak = peak_;
    for (std::size_t i = 0; i < available; ++i) {
        out[i] = queue_[head_ + i];
        peak = std::max(peak, std::fabs(out[i]));
    }
    std::fill(out + available, out + samples, 0.0f);  // starved: silence, not noise
    peak_ = peak;
    head_ += available;
    played_ += available / 2;
}

std::size_t MixerDevice::queuedFrames() const {
    std::lock_guard lock(mutex_);
    return (queue_.size() - head_) / 2;
}

std::size_t MixerDevice::playedFrames() const {
    std::lock_guard lock(mutex_);
    return played_;
}

float MixerDevice::playedPeak() const {
    std::lock_guard lock(mutex_);
    return peak_;
}

}  // namespace rd
