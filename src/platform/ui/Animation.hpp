// Animation: simple scale animations played on demand: a looping pulse, a one-shot appearance.
#pragma once

#include "platform/core/Component.hpp"

namespace rd {

// Pulse loops, breathing the object's scale a little around 1 (the level to play next);
// Appear grows it from nothing to full size once (pop-in of rewards and panels). Stop ends
// either and leaves the object at full size. Counts unscaled time.
class Animation : public Behaviour {
  public:
    enum class Clip { Pulse, Appear };
    static constexpr float kPulsePeriod = 0.8f;
    static constexpr float kPulseAmount = 0.08f;
    static constexpr float kAppearSeconds = 0.3f;

    explicit Animation(Clip clip = Clip::Pulse, bool playAutomatically = false)
        : clip_(clip), playAutomatically_(playAutomatically) {}

    Clip clip() const { return clip_; }
    void SetClip(Clip clip) { clip_ = clip; }
    bool playAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool on) { playAutomatically_ = on; }

    // Starts the clip from its beginning.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }

    void OnEnable() override;
    void Update() override;

  private:
    void ApplyScale(float scale);

    Clip clip_;
    bool playAutomatically_;
    bool playing_ = false;
    float time_ = 0;
};

}  // namespace rd
