// AudioClip: a decoded sound: float samples, their rate and channel count, and its length.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rd {

// Made by the clip library (from a file or synthesised) and shared by every source playing it;
// never changed after it is made.
class AudioClip {
  public:
    // samples are interleaved by channel, each in −1 … 1.
    AudioClip(std::string name, std::vector<float> samples, int frequency, int channels);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }  // sample frames per second
    int channels() const { return channels_; }
    std::int64_t frames() const { return frames_; }  // sample frames (one per channel set)
    float length() const { return static_cast<float>(lengthSeconds()); }
    double lengthSeconds() const { return static_cast<double>(frames_) / frequency_; }
    const std::vector<float>& samples() const { return samples_; }
    // The sample of a channel at a frame; channels beyond the clip's read its last one.
    float Sample(std::int64_t frame, int channel) const {
        const int c = channel < channels_ ? channel : channels_ - 1;
        return samples_[static_cast<std::size_t>(frame * channels_ + c)];
    }

  private:
    std::string name_;
    std::vector<float> samples_;
    int frequency_;
    int channels_;
    std::int64_t frames_;
};

}  // namespace rd
