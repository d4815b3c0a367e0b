// AudioMixer: adds what a playing source sounds like over a span of time into a stereo buffer.
#pragma once

#include <span>

namespace rd {

class AudioSource;

// Reads the source's clip from its current position without moving it, resampled to the
// output rate and the source's pitch (linear interpolation), scaled by its volume, mono clips on
// both sides. A clip that does not loop falls silent at its end; a looping one wraps.
void MixSource(const AudioSource& source, int outputRate, std::span<float> stereo);

}  // namespace rd
