// RenderSystem: the renderer's place in the frame, and pictures of finished frames.
#include "platform/render/RenderSystem.hpp"

#include "platform/core/Application.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/UiSystem.hpp"

namespace rd {

// Runs the drawing half of a frame in two steps: Present gathers the scene and hands it to the
// backend, then EndFrame passes on the UI list, serves a requested picture and finishes the frame.
// Both steps ask Draws first, so a skipped frame touches the backend in neither. A null backend is
// replaced by NullRenderBackend, which spares later calls a null check.
RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullRenderBackend>()) {}

bool RenderSystem::Draws() const {
    // A picture asked for is a drawn frame, even one the loop would not show.
    return captureRequested_ || !Engine::exists() || Engine::current().drawsThisFrame();
}

void RenderSystem::Present() {
    drawing_ = Draws();
    if (!drawing_) return;
    frame_.Gather(Screen::width(), Screen::height());
    backend_->DrawScene(frame_);
    // Made now, before the frame's destroys, and drawn over the scene in EndFrame.
    uiList_ = uiSource_ ? uiSource_() : nullptr;
}

void RenderSystem::EndFrame() {
    if (!drawing_) return;  // a picture asked for waits for a drawn frame
    drawing_ = false;
    if (uiList_) backend_->DrawUi(*uiList_);
    uiList_ = nullptr;
    if (captureRequested_) {
        captureRequested_ = false;
        lastCapture_ = backend_->Capture();
        lastCaptureOk_ = lastCapture_.has_value();
        if (!lastCapture_) {
            Debug::LogError("Render: the '", backend_->name(), "' renderer cannot take pictures");
        } else if (!capturePath_.empty()) {
            lastCaptureOk_ = lastCapture_->SavePng(capturePath_);
            if (lastCaptureOk_) Debug::Log("Render: saved a picture as ", capturePath_);
        }
    }
    backend_->FinishFrame();
}

void RenderSystem::RequestCapture(std::string path) {
    captureRequested_ = true;
    capturePath_ = std::move(path);
}

RenderSystem* InstallRenderer(Engine& engine, std::unique_ptr<RenderBackend> backend) {
    RenderSettings::Reset();
    RenderSystem* system = engine.AddSystem(std::make_unique<RenderSystem>(std::move(backend)));
    system->SetUiSource([]() -> const UiDrawList* {
        return UiSystem::active() ? &UiSystem::active()->BuildDrawList() : nullptr;
    });
    return system;
}

}  // namespace rd
