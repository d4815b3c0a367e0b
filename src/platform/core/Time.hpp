// Time: frame times, the time scale and the fixed step, as the engine measured this frame.
#pragma once

namespace rd {

class Time {
  public:
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // Scaled and capped at kMaximumDeltaTime; inside FixedUpdate it is the fixed step.
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    // This frame's time exactly as the caller gave it to the engine, for recordings.
    static double unscaledDeltaTimeAsDouble() { return unscaledDeltaSeconds_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Scaled game time since the engine started; routines wait on it.
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step > 0.0001f ? step : 0.0001f; }
    // Frames begun since the engine started; the first frame is 1.
    static int frameCount() { return frameCount_; }

  private:
    friend class Engine;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double unscaledDeltaSeconds_ = 0;
    static inline float timeScale_ = 1;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline int frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace rd
