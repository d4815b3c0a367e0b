// GlRenderTarget: a framebuffer of two renderbuffers, and the stretched copy to the window.
#include "platform/render/backends/GlRenderTarget.hpp"

#include "platform/core/Debug.hpp"

namespace rd {

// Keeps the off-screen picture through its life: Bind builds it when there is none or the size
// differs and directs drawing into it, CopyToWindow stretches it over the window and directs
// drawing back, and Free drops it. A framebuffer_ of 0 means nothing is held. The GL context must
// still be current when a held picture is freed, here included.
GlRenderTarget::~GlRenderTarget() {
    Free();
}

void GlRenderTarget::Free() {
    if (framebuffer_ == 0) return;
    gl::DeleteFramebuffers(1, &framebuffer_);
    const GLuint buffers[] = {colour_, depth_};
    gl::DeleteRenderbuffers(2, buffers);
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

bool GlRenderTarget::Bind(int width, int height) {
    // Nothing resets refused_, so after one failure no size is tried again and the warning is not
    // repeated every frame.
    if (refused_) return false;
    if (framebuffer_ == 0 || width != width_ || height != height_) {
        Free();
        // Renderbuffers, not textures: the copy to the window is a blit, and texture unit 0
        // stays the interface's glyph atlas.
        gl::GenFramebuffers(1, &framebuffer_);
        gl::GenRenderbuffers(1, &colour_);
        gl::GenRenderbuffers(1, &depth_);
        gl::BindRenderbuffer(GL_RENDERBUFFER, colour_);
        gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        gl::BindRenderbuffer(GL_RENDERBUFFER, depth_);
        gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        gl::BindRenderbuffer(GL_RENDERBUFFER, 0);
        gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        const GLenum status = gl::CheckFramebufferStatus(GL_FRAMEBUFFER);
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            Debug::LogWarning("Render: no off-screen picture of ", width, "x", height, " (status ",
                              status, "); the 3-D view keeps the window's size");
            // framebuffer_ is already set, so Free also releases a half-built picture.
            Free();
            refused_ = true;
            return false;
        }
        width_ = width;
        height_ = height;
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

// Only colour is copied, as GL does not allow GL_LINEAR for depth. The scissor test would clip the
// blit; GlSceneRenderer::Draw turns it off before this runs.
void GlRenderTarget::CopyToWindow(int screenWidth, int screenHeight) {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT,
                        GL_LINEAR);
    // Resets the read side too, so a later ReadPixels takes the window's pixels.
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace rd
