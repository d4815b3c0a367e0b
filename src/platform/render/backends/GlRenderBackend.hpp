// GlRenderBackend: the renderer that draws frames with OpenGL into an SDL window.
#pragma once

#include <memory>

#include "platform/render/RenderBackend.hpp"
#include "platform/render/backends/GlSceneRenderer.hpp"
#include "platform/render/backends/GlUiRenderer.hpp"

namespace rd {

class SdlWindow;

// Made by the window loop (or a test) after the window is open, and handed to InstallRenderer;
// the window must outlive the engine that owns this.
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
    const GlyphAtlas& glyphs() const { return ui_.atlas(); }

  private:
    explicit GlRenderBackend(SdlWindow& window) : window_(window) {}

    SdlWindow& window_;
    GlSceneRenderer scene_;
    GlUiRenderer ui_;
};

}  // namespace rd
