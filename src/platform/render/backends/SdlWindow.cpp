// SdlWindow: creating the window and the GL context, resizing, fullscreen, vsync and events.
#include "platform/render/backends/SdlWindow.hpp"

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>

#if defined(__linux__)
#include <sched.h>
#endif

#include "platform/core/Application.hpp"
#include "platform/core/Debug.hpp"
#include "platform/render/PixelImage.hpp"
#include "platform/render/backends/GlApi.hpp"

namespace rd {

// The desktop icon as a PNG, made by the build (WindowIconData.cpp).
extern const unsigned char kWindowIconPng[];
extern const std::size_t kWindowIconPngSize;

namespace {

// The game's icon on the window's title bar and in the task switcher.
void SetIcon(SDL_Window* window) {
    std::optional<PixelImage> icon = PixelImage::DecodePng(kWindowIconPng, kWindowIconPngSize);
    if (!icon) return;  // logged; the window keeps the desktop's default
    // The surface borrows the pixels in icon instead of copying them, so icon has to outlive it.
    // The pitch is four bytes per pixel: an icon 64 pixels wide has rows of 256 bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon->rgba.data(), icon->width, icon->height, 32, icon->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Debug::LogWarning("Window: no icon: ", SDL_GetError());
        return;
    }
    // SDL keeps its own copy of the icon, so the surface can be freed at once and the decoded
    // pixels may go when the function returns.
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

// Mesa's software rasteriser starts one thread per core of the machine, even when the process
// may run on only a few (taskset, containers); the extra threads then fight over those cores.
// It reads the count when the context is made, so this runs first; a count the user set stays.
void FitSoftwareRasteriserThreads() {
#if defined(__linux__)
    if (std::getenv("LP_NUM_THREADS")) return;
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) != 0) return;
    const int count = CPU_COUNT(&cores);
    // Started under taskset with 2 cores of a 16-core machine, the mask holds 2 and the rasteriser
    // is told "2". The last argument, 0, keeps setenv from replacing an existing value.
    if (count > 0) setenv("LP_NUM_THREADS", std::to_string(count).c_str(), 0);
#endif
}

}  // namespace

// The order matters: environment and hints come before the video subsystem starts, GL attributes
// before the window is created, and the context before the GL functions are loaded, since each
// step reads what the one before it set up.
std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options) {
    FitSoftwareRasteriserThreads();
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // SDL's X11 and Wayland drivers read the class from the environment; one set by the user wins.
    setenv("SDL_VIDEO_X11_WMCLASS", options.windowClass.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.windowClass.c_str(), 0);
    SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError("Window: no video device: ", SDL_GetError());
        return nullptr;
    }
    // From here the object owns the video subsystem, so each early return below cleans up through
    // the destructor. It is made only after the init succeeded, which keeps SDL's count of inits
    // and quits balanced.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
#if defined(RD_GLES)
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    // SDL picks the window's pixel format from these attributes when it creates the window, so
    // setting them later would not change this one.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Width and height are window units, not pixels: with high DPI allowed, 1280x720 at a scale of
    // 2 can have a drawable of 2560x1440.
    window->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (!window->window_) {
        Debug::LogError("Window: cannot open a ", options.width, "x", options.height,
                        " window: ", SDL_GetError());
        return nullptr;
    }
    SetIcon(window->window_);
    // Set before UpdateSize runs: a window that opens fullscreen then keeps the requested size as
    // its windowed size instead of taking the desktop's.
    window->fullscreen_ = options.fullscreen;
    window->windowedWidth_ = options.width;
    window->windowedHeight_ = options.height;
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        Debug::LogError("Window: no OpenGL 3.3 context: ", SDL_GetError());
        return nullptr;
    }
    // Creating the context also made it current on this thread, which looking up and calling GL
    // functions relies on.
    if (!gl::Load()) return nullptr;
    const auto* renderer = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
    // GetString may return null, and building a std::string from null is undefined, hence the "?".
    window->rendererName_ =
        std::string(renderer ? renderer : "?") + ", " + std::string(version ? version : "?");
    Debug::Log("Window: ", SDL_GetCurrentVideoDriver(), " video, OpenGL ", window->rendererName_);
    window->UpdateSize();
    return window;
}

// Also runs on a half-opened window, so both handles are checked. The context goes before the
// window it was made for, and the video subsystem goes last because the calls above need it.
SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_EnableScreenSaver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The windowed size is left alone in fullscreen, so it still holds the last size the window had on
// the desktop. A drawable of zero size is stored here but not passed on, and Screen keeps its last
// usable size.
void SdlWindow::UpdateSize() {
    if (!fullscreen_) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    if (drawableWidth_ > 0 && drawableHeight_ > 0) Screen::SetSize(drawableWidth_, drawableHeight_);
}

WindowEvents SdlWindow::PumpEvents(const std::function<void(const SDL_Event&)>& forward) {
    WindowEvents events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                events.quit = true;
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        UpdateSize();
                        events.resized = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // Each focus event clears the opposite flag: lost and then gained within
                        // one pump reports only focusGained.
                        events.focusLost = true;
                        events.focusGained = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        events.focusGained = true;
                        events.focusLost = false;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
                // Holding F11 down must not flip fullscreen over and over. The break leaves only
                // the switch, so repeated keys still reach forward.
                if (event.key.repeat) break;
                if (event.key.keysym.sym == SDLK_F11) events.toggleFullscreen = true;
                if (event.key.keysym.sym == SDLK_F12) events.screenshot = true;
                break;
            default:
                break;
        }
        if (forward) forward(event);
    }
    return events;
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning("Window: cannot switch fullscreen: ", SDL_GetError());
        return;
    }
    // Changed only after SDL accepted the switch, and before UpdateSize, which reads it to decide
    // whether the windowed size may be overwritten.
    fullscreen_ = fullscreen;
    UpdateSize();
}

void SdlWindow::SetVSync(int count) {
    // vSync_ starts at -1, so a first call with 0 still reaches SDL. The count is remembered even
    // when refused, so repeating it does not ask again.
    if (count == vSync_) return;
    vSync_ = count;
    if (SDL_GL_SetSwapInterval(count > 0 ? 1 : 0) != 0 && !vSyncWarned_) {
        // Xvfb refuses; frames are paced by sleeping anyway.
        vSyncWarned_ = true;
        Debug::Log("Window: the display does not take a swap interval: ", SDL_GetError());
    }
}

void SdlWindow::KeepAwake(bool awake) {
    // awake_ is -1 until the first call, so that call takes effect whichever value it brings;
    // after that only a change reaches SDL, and calling this every frame is cheap.
    if (static_cast<int>(awake) == awake_) return;
    awake_ = awake;
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace rd
