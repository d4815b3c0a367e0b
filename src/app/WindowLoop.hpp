// WindowLoop: the game shown in a window (or drawn offscreen for a picture), and its frame loop.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Platform.hpp"
#include "platform/core/FramePacer.hpp"

namespace rd {

class Engine;
class MixerDevice;
class SdlInputSource;
class SdlWindow;

struct DisplayRequest {
    bool headless = false;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string screenshot;                 // save a picture of the last frame here
    int frames = 0;                         // 0: until the game quits
    std::filesystem::path pictureFolder;    // where F12 saves its pictures
    std::filesystem::path placementFolder;  // keeps the window's size here as it closes; empty: not
};

// Opened by the program before its engine and closed after it (the engine's renderer draws into
// this window's context). The game runs on the fixed clock of FramePacer: per drawn frame,
// SDL's events go to the window and the input source, then the game frames due run (each
// exactly 1/60 s, only the last drawn), and the loop sleeps until the next one is due; vsync
// and the screen saver follow Application and Screen.
// With --screenshot and --frames, frames are exactly 1/60 s and unpaced, so a picture of a given
// seed always comes out the same.
class WindowLoop {
  public:
    // True when the environment names an X11 or Wayland display.
    static bool DisplayFound();
    // A window when there is a display and no --headless; SDL's offscreen driver when a
    // picture is asked for and there is no display (or --headless); otherwise null (with a
    // line saying so when there is no display; the window's own failure is logged by it).
    static std::unique_ptr<WindowLoop> Open(const DisplayRequest& request);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // SDL input, SDL2_mixer sound (silent when no device opens) and the GL renderer.
    PlatformDevices TakeDevices();
    // Runs frames until the game quits, the frame count is reached or interrupted is set.
    // Returns the exit code: 1 when the asked-for picture could not be saved.
    int Run(Engine& engine, const std::atomic<bool>& interrupted);
    // One pass of Run's loop. With wait false (a loop the browser drives, called at each display
    // refresh) it never sleeps: a pass with no game frame due yet does nothing.
    void Turn(Engine& engine, const std::atomic<bool>& interrupted, bool wait);
    // Run's exit code, once the engine has finished.
    int Outcome(Engine& engine) const;
    // After the last frame, as Run ends: a player's window keeps its size and mode for the next
    // start (request.placementFolder; not a picture's).
    void KeepPlacement() const;

  private:
    explicit WindowLoop(const DisplayRequest& request);
    void PumpEvents(Engine& engine, const std::atomic<bool>& interrupted);
    void CountFrame(Engine& engine);
    void SaveF12Picture(Engine& engine);

    DisplayRequest request_;
    std::unique_ptr<SdlWindow> window_;
    SdlInputSource* input_ = nullptr;  // owned by the engine's input system
    bool offscreen_ = false;
    std::unique_ptr<PaceClock> clock_;
    FramePacer pacer_;
    int frame_ = 0;
    bool firstFrameLogged_ = false;
};

}  // namespace rd
