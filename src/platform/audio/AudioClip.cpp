// AudioClip: checks of the shape it is given.
#include "platform/audio/AudioClip.hpp"

#include <utility>

namespace rd {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency, int channels)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      frequency_(frequency > 0 ? frequency : 44100),
      channels_(channels > 0 ? channels : 1) {
    // A trailing partial frame cannot be played; drop it rather than read past the end.
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
    frames_ = static_cast<std::int64_t>(samples_.size()) / channels_;
}

}  // namespace rd
