// GlSurfaceLayers: the array grown, the old layers copied over, the new ones painted into it.
#include "platform/render/backends/GlSurfaceLayers.hpp"

#include "platform/render/SurfaceTextures.hpp"

namespace rd {

GlSurfaceLayers::~GlSurfaceLayers() {
    if (texture_ != 0) gl::DeleteTextures(1, &texture_);
}

void GlSurfaceLayers::Update() {
    const int total = SurfaceTextures::count();
    if (total <= count_) return;
    constexpr GLsizei size = SurfaceTextures::kSize;
    GLuint grown = 0;
    gl::GenTextures(1, &grown);
    gl::ActiveTexture(GL_TEXTURE1);  // unit 0 is the interface's glyph atlas
    gl::BindTexture(GL_TEXTURE_2D_ARRAY, grown);
    gl::TexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, size, size, total, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, nullptr);
    // Nearest texels of level 0 only: the layers' far copies stand in for mip levels.
    gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 0);
    gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // What cannot be copied is painted again.
    const bool kept = texture_ != 0 && CopyLayers(texture_, count_);
    if (texture_ != 0) gl::DeleteTextures(1, &texture_);
    texture_ = grown;
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    SurfaceTextures::Paint(kept ? count_ + 1 : 1, [](int layer, const PixelImage& picture) {
        gl::TexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer - 1, size, size, 1, GL_RGBA,
                          GL_UNSIGNED_BYTE, picture.rgba.data());
    });
    count_ = total;
    gl::ActiveTexture(GL_TEXTURE0);
}

bool GlSurfaceLayers::CopyLayers(GLuint from, int count) {
    constexpr GLsizei size = SurfaceTextures::kSize;
    GLint reading = 0;  // the 3-D view's own picture may be bound: it is put back after
    gl::GetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
    GLuint framebuffer = 0;
    gl::GenFramebuffers(1, &framebuffer);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    bool copied = true;
    for (int layer = 0; layer < count && copied; ++layer) {
        gl::FramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, from, 0, layer);
        copied = gl::CheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (copied) gl::CopyTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, 0, 0, size, size);
    }
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(reading));
    gl::DeleteFramebuffers(1, &framebuffer);
    return copied;
}

}  // namespace rd
