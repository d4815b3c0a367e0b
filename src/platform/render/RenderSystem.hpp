// RenderSystem: draws every camera's view and then the user interface, once per frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/EngineSystem.hpp"
#include "platform/render/RenderBackend.hpp"
#include "platform/render/RenderFrame.hpp"

namespace rd {

class Engine;
struct UiDrawList;

// Created by InstallRenderer and owned by the engine. On a drawn frame (one the loop shows, or
// one a picture is asked of) Present gathers the scene (after LateUpdate, so the camera shake
// is in the pose), draws the cameras and has the user interface make its draw list; EndFrame
// draws that over them, takes the picture if one was asked for, and shows the frame. Other
// frames cost the renderer nothing.
class RenderSystem final : public EngineSystem {
  public:
    using UiSource = std::function<const UiDrawList*()>;

    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);

    void Present() override;
    void EndFrame() override;

    // Makes the user interface's draw list for a drawn frame; none draws no UI.
    void SetUiSource(UiSource source) { uiSource_ = std::move(source); }
    // At the end of this frame the picture is kept (lastCapture) and, given a path, saved.
    void RequestCapture(std::string path = {});
    bool capturePending() const { return captureRequested_; }
    const std::optional<PixelImage>& lastCapture() const { return lastCapture_; }
    // Whether the last requested picture was taken (and saved, when a path was given).
    bool lastCaptureSucceeded() const { return lastCaptureOk_; }

    RenderBackend& backend() { return *backend_; }
    const RenderFrame& frame() const { return frame_; }

  private:
    std::unique_ptr<RenderBackend> backend_;
    RenderFrame frame_;
    UiSource uiSource_;
    bool Draws() const;

    bool drawing_ = false;                // decided in Present for the frame's EndFrame
    const UiDrawList* uiList_ = nullptr;  // made in Present, drawn in EndFrame
    bool captureRequested_ = false;
    std::string capturePath_;
    std::optional<PixelImage> lastCapture_;
    bool lastCaptureOk_ = false;
};

// Adds the render system (drawing nothing when backend is null), reading the installed user
// interface's draw list, and resets RenderSettings.
RenderSystem* InstallRenderer(Engine& engine, std::unique_ptr<RenderBackend> backend = nullptr);

}  // namespace rd
