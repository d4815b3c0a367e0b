// WindowLoop: choosing the video driver, the devices, pacing frames and taking pictures.
#include "app/WindowLoop.hpp"

#include "app/WindowMemory.hpp"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

#if defined(__EMSCRIPTEN__)
#include "platform/audio/backends/QueuedAudioDevice.hpp"
#include "platform/input/backends/BrowserMotion.hpp"
#else
#include "platform/audio/backends/MixerDevice.hpp"
#endif
#include "platform/core/Application.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/FramePacer.hpp"
#include "platform/input/backends/SdlInputSource.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/backends/GlRenderBackend.hpp"
#include "platform/render/backends/SdlWindow.hpp"

namespace rd {

namespace {

using Clock = std::chrono::steady_clock;

#if !defined(__EMSCRIPTEN__)
// CI and tests without a sound card say so with SDL_AUDIODRIVER=dummy themselves.
bool ForceDummyAudio() {
    // Only the exact word "dummy" forces the silent device; an unset variable or another driver's
    // name leaves the choice to MixerDevice.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && std::string(driver) == "dummy";
}
#endif

// Local time down to the second, year first, so that the pictures sort by age in a folder listing.
// The stamp takes 15 characters and its terminator, which fits the 32 of the buffer.
std::string PictureName() {
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    return std::string("rescue-drive-") + stamp + ".png";
}

// The pace of a window: the steady clock, and sleeping on it.
class SteadyPaceClock final : public PaceClock {
  public:
    double Now() override { return std::chrono::duration<double>(Clock::now() - start_).count(); }
    void SleepUntil(double seconds) override {
        // Sleeps to a point on the clock, not for a length of time: a moment already past returns
        // at once, so the time a frame took to run is not added to the wait. `seconds` counts from
        // start_, as Now() does.
        std::this_thread::sleep_until(start_ + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(seconds)));
    }

  private:
    Clock::time_point start_ = Clock::now();
};

}  // namespace

bool WindowLoop::DisplayFound() {
#if defined(__EMSCRIPTEN__)
    return true;  // the page's canvas
#endif
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty names no display.
        if (value && *value) return true;
    }
    return false;
}

std::unique_ptr<WindowLoop> WindowLoop::Open(const DisplayRequest& request) {
    const bool picture = !request.screenshot.empty();
    const bool display = DisplayFound();
    // Comes before the display check, so that a player who asked for headless is not told that a
    // display is missing.
    if (!picture && request.headless) return nullptr;
    if (!picture && !display) {
        std::fprintf(stderr, "rescue-drive: no display found; running headless\n");
        return nullptr;
    }
    // The constructor is private, out of reach of std::make_unique.
    std::unique_ptr<WindowLoop> loop(new WindowLoop(request));
    WindowOptions options;
    options.width = request.width;
    options.height = request.height;
    // A picture keeps the width and height it was asked for, so fullscreen is ignored for it.
    options.fullscreen = request.fullscreen && !picture;
    // A picture asked for on a machine with a display and without headless still opens a window
    // that shows.
    loop->offscreen_ = picture && (request.headless || !display);
    options.offscreen = loop->offscreen_;
    options.hidden = loop->offscreen_;
    loop->window_ = SdlWindow::Open(options);
    if (!loop->window_) return nullptr;  // the caller says what happens next
    return loop;
}

WindowLoop::WindowLoop(const DisplayRequest& request)
    : request_(request), clock_(std::make_unique<SteadyPaceClock>()) {}

// Defined here because the header only declares SdlWindow, and destroying window_ needs the whole
// type.
WindowLoop::~WindowLoop() {
#if defined(__EMSCRIPTEN__)
    StopFollowingDeviceMotion();
#endif
}

// Needs the window that Open made, as the renderer is created on it. A device that is not made
// stays null in the result: sound for an offscreen picture, or a renderer that failed, which is
// logged while the game goes on.
PlatformDevices WindowLoop::TakeDevices() {
    PlatformDevices devices;
    auto input = std::make_unique<SdlInputSource>();
    // Kept before the ownership moves away below; PumpEvents feeds SDL's events through this
    // pointer, so it must not be used once the engine's input system is gone.
    input_ = input.get();
#if defined(__EMSCRIPTEN__)
    FollowDeviceMotion(*input_);
#endif
    devices.input = std::move(input);
#if defined(__EMSCRIPTEN__)
    if (!offscreen_) devices.audio = QueuedAudioDevice::Open();
#else
    if (!offscreen_) devices.audio = MixerDevice::Open(ForceDummyAudio());
#endif
    devices.renderer = GlRenderBackend::Create(*window_);
    if (!devices.renderer) Debug::LogError("Window: the renderer could not start; nothing shows");
    return devices;
}

void WindowLoop::SaveF12Picture(Engine& engine) {
    auto* renderer = engine.GetSystem<RenderSystem>();
    if (!renderer) return;
    std::error_code error;
    // The error_code form does not throw, so a folder that cannot be made does not end the game.
    std::filesystem::create_directories(request_.pictureFolder, error);
    const auto path = request_.pictureFolder / PictureName();
    renderer->RequestCapture(path.string());
    Debug::Log("Window: the picture goes to ", path.string());
}

void WindowLoop::PumpEvents(Engine& engine, const std::atomic<bool>& interrupted) {
    const WindowEvents events = window_->PumpEvents([this](const SDL_Event& event) {
        // input_ is null until TakeDevices has run; events before that reach the window alone.
        if (input_) input_->HandleEvent(event);
    });
    // A signal takes the same way out as closing the window.
    if (events.quit || interrupted.load()) Application::Quit();
    if (events.focusLost) engine.SetApplicationFocus(false);
    if (events.focusGained) engine.SetApplicationFocus(true);
    if (events.toggleFullscreen) window_->SetFullscreen(!window_->fullscreen());
    if (events.screenshot) SaveF12Picture(engine);
    // Set again on each pump, so a change the game makes to either setting holds from the next
    // one.
    window_->SetVSync(Application::vSyncCount());
    window_->KeepAwake(Screen::sleepTimeout() == SleepTimeout::NeverSleep);
}

void WindowLoop::CountFrame(Engine& engine) {
    const bool picture = !request_.screenshot.empty();
    // With frames 120 the last is 120; with a screenshot and no count it is 1; with neither it is
    // 0, which means no limit.
    const int lastFrame = request_.frames > 0 ? request_.frames : (picture ? 1 : 0);
    ++frame_;
    if (lastFrame > 0 && frame_ >= lastFrame) {
        Application::Quit();
        auto* renderer = engine.GetSystem<RenderSystem>();
        // In Turn's fixed-step branch the count goes up before the frame runs, so the request is
        // in place when the last frame is drawn.
        if (picture && renderer) renderer->RequestCapture(request_.screenshot);
    }
}

void WindowLoop::Turn(Engine& engine, const std::atomic<bool>& interrupted, bool wait) {
    // A browser's refresh comes a little before or after the game frame it is meant for;
    // this much early still counts, so a 60 Hz display shows every game frame.
    constexpr double kEarlyRefresh = 0.002;
    auto pumpEvents = [&] { PumpEvents(engine, interrupted); };
    auto countFrame = [&] { CountFrame(engine); };
    // Both are needed: a screenshot without a frame count is paced by the clock like a played
    // game. `wait` plays no part in this branch.
    if (!request_.screenshot.empty() && request_.frames > 0) {
        // A picture of given frames: every frame exactly 1/60 s, unpaced.
        pumpEvents();
        countFrame();
        engine.RunFrame(kGameFrameSeconds);
    } else if (wait) {
        RunPacedTurn(engine, pacer_, *clock_, pumpEvents, countFrame);
    } else if (const int due = pacer_.FramesDue(clock_->Now() + kEarlyRefresh); due > 0) {
        // A refresh at 15.0 ms is judged as 17.0 ms, so a frame due at 16.7 ms runs now and not
        // one refresh later.
        RunGameFrames(engine, due, pumpEvents, countFrame);
    }
    // A browser pass with nothing due leaves frame_ at 0 and logs nothing. The time counts from
    // this object's construction.
    if (frame_ >= 1 && !firstFrameLogged_) {
        firstFrameLogged_ = true;
        Debug::Log("Window: first frame drawn ", clock_->Now() * 1000.0,
                   " ms after the window opened");
    }
}

int WindowLoop::Run(Engine& engine, const std::atomic<bool>& interrupted) {
    while (!engine.finished())
        Turn(engine, interrupted, true);
    // A caller that drives Turn by itself has to make these two calls once the engine has
    // finished.
    KeepPlacement();
    return Outcome(engine);
}

void WindowLoop::KeepPlacement() const {
    if (request_.screenshot.empty() && !offscreen_ && !request_.placementFolder.empty()) {
        // The windowed size is passed even in fullscreen, beside the switch, so both are there for
        // the next start.
        WriteWindowPlacement(
            request_.placementFolder,
            {window_->windowedWidth(), window_->windowedHeight(), window_->fullscreen()});
    }
}

int WindowLoop::Outcome(Engine& engine) const {
    auto* renderer = engine.GetSystem<RenderSystem>();
    // A missing renderer counts as a failed picture. Without a screenshot request the result is 0,
    // whatever became of F12's pictures.
    if (!request_.screenshot.empty() && (!renderer || !renderer->lastCaptureSucceeded())) {
        std::fprintf(stderr, "rescue-drive: the picture %s could not be saved\n",
                     request_.screenshot.c_str());
        return 1;
    }
    return 0;
}

}  // namespace rd
