// AudioClip: checks of the shape it is given, and its samples made once.
#include "platform/audio/AudioClip.hpp"

#include <utility>

namespace rd {

namespace {

int OrDefault(int value, int fallback) {
    return value > 0 ? value : fallback;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency, int channels)
    : name_(std::move(name)),
      frequency_(OrDefault(frequency, 44100)),
      channels_(OrDefault(channels, 1)),
      samples_(std::move(samples)) {
    // A trailing partial frame cannot be played; drop it rather than read past the end.
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
    frames_ = static_cast<std::int64_t>(samples_.size()) / channels_;
    std::call_once(made_, [] {});
    ready_.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, std::int64_t frames, int frequency, int channels, Maker make)
    : name_(std::move(name)),
      frequency_(OrDefault(frequency, 44100)),
      channels_(OrDefault(channels, 1)),
      frames_(frames > 0 ? frames : 0),
      make_(std::move(make)) {}

const std::vector<float>& AudioClip::samples() const {
    std::call_once(made_, [this] { Make(); });
    return samples_;
}

void AudioClip::Make() const {
    std::vector<float> made = make_ ? make_() : std::vector<float>{};
    made.resize(static_cast<std::size_t>(frames_ * channels_));
    samples_ = std::move(made);
    make_ = nullptr;  // and whatever it holds
    ready_.store(true, std::memory_order_release);
}

}  // namespace rd
