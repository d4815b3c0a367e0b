// SdlWindow: the game's SDL2 window with its OpenGL context, and the pump of its events.
#pragma once

#include <functional>
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace rd {

struct WindowOptions {
    std::string title = "Rescue Drive";
    // The window's class: the desktop entry's StartupWMClass, so the desktop shows the window
    // under the game's entry and icon.
    std::string windowClass = "rescue-drive";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool hidden = false;
    // SDL's "offscreen" video driver: GL through EGL with no display at all (screenshots, tests).
    bool offscreen = false;
};

// What the window itself was asked for while pumping events.
struct WindowEvents {
    bool quit = false;
    bool toggleFullscreen = false;  // F11
    bool screenshot = false;        // F12
    bool resized = false;
    bool focusLost = false;    // to another window, or minimised
    bool focusGained = false;  // the last of the two wins when both came
};

// Opened by the program's window loop (or a test) before the engine's systems are made, and
// closed after them. Only one at a time: it owns SDL's video subsystem while it lives.
class SdlWindow {
  public:
    // Null, with the reason logged, when there is no video device or no OpenGL 3.3.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Reads every pending event: those about the window are answered here (the screen size
    // is kept in Screen), and every event, those included, goes on to forward.
    WindowEvents PumpEvents(const std::function<void(const SDL_Event&)>& forward);

    void SetFullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }
    // 0: none; 1 or more: wait for that many refreshes. Logged once when refused.
    void SetVSync(int count);
    // Keeps the screen saver off while awake is true.
    void KeepAwake(bool awake);
    void Swap();

    // The size the window has when not fullscreen, in window units (what it opens with).
    int windowedWidth() const { return windowedWidth_; }
    int windowedHeight() const { return windowedHeight_; }
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    const std::string& rendererName() const { return rendererName_; }

  private:
    SdlWindow() = default;
    void UpdateSize();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    int vSync_ = -1;
    bool vSyncWarned_ = false;
    int awake_ = -1;
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    std::string rendererName_;
};

}  // namespace rd
