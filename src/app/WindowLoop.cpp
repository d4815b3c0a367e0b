// WindowLoop: choosing the video driver, the devices, pacing frames and taking pictures.
#include "app/WindowLoop.hpp"

#include "app/WindowMemory.hpp"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "platform/audio/backends/MixerDevice.hpp"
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

// CI and tests without a sound card say so with SDL_AUDIODRIVER=dummy themselves.
bool ForceDummyAudio() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && std::string(driver) == "dummy";
}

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
        std::this_thread::sleep_until(start_ + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(seconds)));
    }

  private:
    Clock::time_point start_ = Clock::now();
};

}  // namespace

bool WindowLoop::DisplayFound() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

std::unique_ptr<WindowLoop> WindowLoop::Open(const DisplayRequest& request) {
    const bool picture = !request.screenshot.empty();
    const bool display = DisplayFound();
    if (!picture && request.headless) return nullptr;
    if (!picture && !display) {
        std::fprintf(stderr, "rescue-drive: no display found; running headless\n");
        return nullptr;
    }
    std::unique_ptr<WindowLoop> loop(new WindowLoop(request));
    WindowOptions options;
    options.width = request.width;
    options.height = request.height;
    options.fullscreen = request.fullscreen && !picture;
    loop->offscreen_ = picture && (request.headless || !display);
    options.offscreen = loop->offscreen_;
    options.hidden = loop->offscreen_;
    loop->window_ = SdlWindow::Open(options);
    if (!loop->window_) return nullptr;  // the caller says what happens next
    return loop;
}

WindowLoop::WindowLoop(const DisplayRequest& request) : request_(request) {}

WindowLoop::~WindowLoop() = default;

PlatformDevices WindowLoop::TakeDevices() {
    PlatformDevices devices;
    auto input = std::make_unique<SdlInputSource>();
    input_ = input.get();
    devices.input = std::move(input);
    if (!offscreen_) devices.audio = MixerDevice::Open(ForceDummyAudio());
    devices.renderer = GlRenderBackend::Create(*window_);
    if (!devices.renderer) Debug::LogError("Window: the renderer could not start; nothing shows");
    return devices;
}

void WindowLoop::SaveF12Picture(Engine& engine) {
    auto* renderer = engine.GetSystem<RenderSystem>();
    if (!renderer) return;
    std::error_code error;
    std::filesystem::create_directories(request_.pictureFolder, error);
    const auto path = request_.pictureFolder / PictureName();
    renderer->RequestCapture(path.string());
    Debug::Log("Window: the picture goes to ", path.string());
}

int WindowLoop::Run(Engine& engine, const std::atomic<bool>& interrupted) {
    const bool picture = !request_.screenshot.empty();
    const bool fixedSteps = picture && request_.frames > 0;
    const int lastFrame = request_.frames > 0 ? request_.frames : (picture ? 1 : 0);
    auto* renderer = engine.GetSystem<RenderSystem>();
    const auto start = Clock::now();
    int frame = 0;
    auto pumpEvents = [&] {
        const WindowEvents events = window_->PumpEvents([this](const SDL_Event& event) {
            if (input_) input_->HandleEvent(event);
        });
        if (events.quit || interrupted.load()) Application::Quit();
        if (events.focusLost) engine.SetApplicationFocus(false);
        if (events.focusGained) engine.SetApplicationFocus(true);
        if (events.toggleFullscreen) window_->SetFullscreen(!window_->fullscreen());
        if (events.screenshot) SaveF12Picture(engine);
        window_->SetVSync(Application::vSyncCount());
        window_->KeepAwake(Screen::sleepTimeout() == SleepTimeout::NeverSleep);
    };
    auto countFrame = [&] {
        ++frame;
        if (lastFrame > 0 && frame >= lastFrame) {
            Application::Quit();
            if (picture && renderer) renderer->RequestCapture(request_.screenshot);
        }
    };
    SteadyPaceClock clock;
    FramePacer pacer;
    while (!engine.finished()) {
        if (fixedSteps) {  // a picture of given frames: every frame exactly 1/60 s, unpaced
            pumpEvents();
            countFrame();
            engine.RunFrame(kGameFrameSeconds);
        } else {
            RunPacedTurn(engine, pacer, clock, pumpEvents, countFrame);
        }
        if (frame == 1) {
            Debug::Log("Window: first frame drawn ",
                       std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
                       " ms after the window opened");
        }
    }
    if (!picture && !offscreen_ && !request_.placementFolder.empty()) {
        WriteWindowPlacement(
            request_.placementFolder,
            {window_->windowedWidth(), window_->windowedHeight(), window_->fullscreen()});
    }
    if (picture && (!renderer || !renderer->lastCaptureSucceeded())) {
        std::fprintf(stderr, "rescue-drive: the picture %s could not be saved\n",
                     request_.screenshot.c_str());
        return 1;
    }
    return 0;
}

}  // namespace rd
