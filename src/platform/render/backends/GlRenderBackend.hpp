// GlRenderBackend: the renderer that draws frames with OpenGL into an SDL window.
#pragma once

#include <chrono>
#include <memory>

#include "platform/render/RenderBackend.hpp"
#include "platform/render/RenderScaleController.hpp"
#include "platform/render/backends/GlRenderTarget.hpp"
#include "platform/render/backends/GlSceneRenderer.hpp"
#include "platform/render/backends/GlUiRenderer.hpp"

namespace rd {

class SdlWindow;

// Made by the window loop (or a test) after the window is open, and handed to InstallRenderer;
// the window must outlive the engine that owns this. The 3-D view is drawn at the render scale
// (RenderScale: the player's, or chosen here from the frames' times), into an off-screen
// picture stretched over the window when below 1; the interface always at the window's size.
class GlRenderBackend final : public RenderBackend {
  public:
    // Null, with the reason logged, when the shaders cannot be built.
    static std::unique_ptr<GlRenderBackend> Create(SdlWindow& window);

    void DrawScene(const RenderFrame& frame) override;
    void DrawUi(const UiDrawList& list) override;
    std::optional<PixelImage> Capture() override;
    void FinishFrame() override;
    std::string name() const override { return "opengl"; }

    int lastDrawCalls() const { return scene_.lastDrawCalls(); }
    // The share of the window's size the last 3-D view was drawn at.
    float sceneScale() const { return sceneScale_; }
    const GlyphAtlas& glyphs() const { return ui_.atlas(); }

  private:
    explicit GlRenderBackend(SdlWindow& window) : window_(window) {}

    // Shows the frame FinishFrame handed over, if it has not been shown yet.
    void PresentPending();
    // The scale this frame's 3-D view is drawn at, its picture bound when below 1.
    float BindSceneTarget(int width, int height);

    SdlWindow& window_;
    // A software rasteriser's swap waits until every pixel is filled. Swapping at the start of
    // the next frame's drawing instead lets its threads finish while the window loop sleeps and
    // the game updates, as a GPU's queue would: the frame shows one frame later, and a frame
    // whose pixels take longer than its own turn no longer makes the next one late.
    bool swapPending_ = false;
    GlSceneRenderer scene_;
    GlUiRenderer ui_;
    GlRenderTarget target_;
    RenderScaleController automatic_;
    float sceneScale_ = 1;
    // From the start of DrawScene (the wait for the previous frame's pixels included) to the
    // end of FinishFrame: what the automatic scale is chosen by.
    std::chrono::steady_clock::time_point frameStart_;
    std::chrono::steady_clock::time_point previousStart_;
};

}  // namespace rd
