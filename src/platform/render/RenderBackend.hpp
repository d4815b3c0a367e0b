// RenderBackend: what draws a gathered frame: nothing (headless) or OpenGL in a window.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/render/PixelImage.hpp"
#include "platform/render/RenderFrame.hpp"

namespace rd {

struct UiDrawList;

// Owned by the render system. Per frame: DrawScene, then DrawUi, then Capture if a picture was
// asked for, then FinishFrame (which hands the frame over to be shown; a backend may show it
// as late as the start of the next frame's DrawScene). DrawUi draws the list's items from
// first on: those before it are in the frame's tint.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual void DrawScene(const RenderFrame& frame) = 0;
    virtual void DrawUi(const UiDrawList& list, std::size_t first) = 0;
    // The picture drawn so far this frame; none when the backend draws nothing.
    virtual std::optional<PixelImage> Capture() = 0;
    virtual void FinishFrame() = 0;
    virtual std::string name() const = 0;
};

// Headless: draws nothing, and says how much it was asked to draw.
class NullRenderBackend final : public RenderBackend {
  public:
    void DrawScene(const RenderFrame& frame) override;
    void DrawUi(const UiDrawList& list, std::size_t first) override;
    std::optional<PixelImage> Capture() override { return std::nullopt; }
    void FinishFrame() override { ++frames_; }
    std::string name() const override { return "none"; }

    int frames() const { return frames_; }
    std::size_t lastInstanceCount() const { return lastInstances_; }
    std::size_t lastUiItemCount() const { return lastUiItems_; }

  private:
    int frames_ = 0;
    std::size_t lastInstances_ = 0;
    std::size_t lastUiItems_ = 0;
};

}  // namespace rd
