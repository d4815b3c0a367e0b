// Application and Screen: frame-rate requests, quitting, the platform, and the screen's state.
#pragma once

#include <string_view>

namespace rd {

enum class RuntimePlatform { Linux, Android };

class Application {
  public:
    // Frames per second the headless loop paces to (-1: 60). A window runs game frames on the
    // fixed clock of FramePacer whatever this says, and draws at most once per game frame.
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // 0: no vertical sync; 1: every display refresh.
    static int vSyncCount() { return vSyncCount_; }
    static void SetVSyncCount(int count) { vSyncCount_ = count < 0 ? 0 : count; }
    // The current frame completes, OnApplicationQuit runs everywhere, then the loop ends.
    static void Quit() { quitRequested_ = true; }
    static bool isQuitting() { return quitRequested_; }
    static RuntimePlatform platform();
    static std::string_view version();

  private:
    friend class Engine;
    static inline int targetFrameRate_ = -1;
    static inline int vSyncCount_ = 0;
    static inline bool quitRequested_ = false;
};

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
  public:
    static int width() { return width_; }
    static int height() { return height_; }
    // Set by the window backend when the window opens or is resized.
    static void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    static int sleepTimeout() { return sleepTimeout_; }
    static void SetSleepTimeout(int timeout) { sleepTimeout_ = timeout; }

  private:
    friend class Engine;
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline int sleepTimeout_ = SleepTimeout::SystemSetting;
};

}  // namespace rd
