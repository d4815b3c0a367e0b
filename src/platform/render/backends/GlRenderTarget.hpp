// GlRenderTarget: an off-screen picture the 3-D view is drawn into when it is drawn smaller.
#pragma once

#include "platform/render/backends/GlApi.hpp"

namespace rd {

// Owned by the GL backend; lives as long as the context. Made on first use and remade when
// the size changes; freed as soon as the view is drawn at the window's size again, so a game
// at scale 1 keeps neither the memory nor an extra copy of every pixel.
class GlRenderTarget {
  public:
    GlRenderTarget() = default;
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // Directs drawing into a width × height picture; false (logged once) when the driver makes
    // none, and drawing goes on in the window.
    bool Bind(int width, int height);
    // Stretches the picture over the window's screenWidth × screenHeight pixels, smoothed,
    // and directs drawing to the window again.
    void CopyToWindow(int screenWidth, int screenHeight);
    void Free();

    int width() const { return width_; }
    int height() const { return height_; }

  private:
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool refused_ = false;
};

}  // namespace rd
