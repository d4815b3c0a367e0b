// AudioMixer: one source into the stereo mix.
#include "platform/audio/AudioMixer.hpp"

#include <cmath>

#include "platform/audio/AudioSource.hpp"

namespace rd {

// Steps through the clip at a fractional rate and adds each interpolated sample to what the buffer
// already holds, so the caller clears it first and limits the sum afterwards.
void MixSource(const AudioSource& source, int outputRate, std::span<float> stereo) {
    const auto& clip = source.clip();
    if (!clip || clip->frames() == 0 || !source.isPlaying() || outputRate <= 0) return;
    if (!clip->ready()) return;  // still being made: silent, never waited for
    // Clip frames per output frame: a 22050 Hz clip at pitch 2 into a 44100 Hz device steps by
    // 1.0.
    const double step = static_cast<double>(clip->frequency()) * source.pitch() / outputRate;
    const auto frames = static_cast<double>(clip->frames());
    const float gain = source.volume();
    double at = source.exactPosition();
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2, at += step) {
        if (at >= frames) {
            if (!source.loop()) return;
            at = std::fmod(at, frames);
        }
        const auto frame = static_cast<std::int64_t>(at);
        const auto t = static_cast<float>(at - static_cast<double>(frame));
        std::int64_t next = frame + 1;
        // The last frame has no successor: a loop blends into frame 0, a one-shot holds its value.
        if (next >= clip->frames()) next = source.loop() ? 0 : frame;
        for (int c = 0; c < 2; ++c) {
            const float a = clip->Sample(frame, c);
            const float b = clip->Sample(next, c);
            stereo[i + static_cast<std::size_t>(c)] += (a + (b - a) * t) * gain;
        }
    }
}

}  // namespace rd
