// AudioClip: a decoded sound: float samples, their rate and channel count, and its length.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace rd {

// Made by the clip library (from a file or synthesised) and shared by every source playing it;
// never changed after it is made, except that a built-in sound's samples are made the first
// time they are needed: only where sound plays, so a headless run or one with the sound off
// never holds them.
class AudioClip {
  public:
    // Makes the samples: the same every time, and safe to run on another thread.
    using Maker = std::function<std::vector<float>()>;

    // samples are interleaved by channel, each in −1 … 1.
    AudioClip(std::string name, std::vector<float> samples, int frequency, int channels);
    // A clip of this shape whose samples `make` gives when they are first asked for; what it
    // gives is cut or padded with silence to the frames.
    AudioClip(std::string name, std::int64_t frames, int frequency, int channels, Maker make);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }  // sample frames per second
    int channels() const { return channels_; }
    std::int64_t frames() const { return frames_; }  // sample frames (one per channel set)
    float length() const { return static_cast<float>(lengthSeconds()); }
    double lengthSeconds() const { return static_cast<double>(frames_) / frequency_; }

    // The samples, made here and now when nobody has made them yet (waiting for another thread
    // that is making them).
    const std::vector<float>& samples() const;
    // Made: samples and Sample read them without waiting.
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    // The sample of a channel at a frame; channels beyond the clip's read its last one. Only
    // once ready.
    float Sample(std::int64_t frame, int channel) const {
        const int c = channel < channels_ ? channel : channels_ - 1;
        return samples_[static_cast<std::size_t>(frame * channels_ + c)];
    }

  private:
    void Make() const;

    std::string name_;
    int frequency_;
    int channels_;
    std::int64_t frames_;
    mutable std::vector<float> samples_;
    mutable Maker make_;  // until it has run
    mutable std::once_flag made_;
    mutable std::atomic<bool> ready_{false};
};

}  // namespace rd
