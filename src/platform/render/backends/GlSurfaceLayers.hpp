// GlSurfaceLayers: the painted layers of SurfaceTextures as one texture array.
#pragma once

#include "platform/render/backends/GlApi.hpp"

namespace rd {

// Owned by the scene renderer; lives as long as the context. Each layer is painted as it is
// uploaded and its picture dropped, so the texture holds the only copy. When layers are added
// the array is remade one size up and the layers it had are copied over inside GL, so only
// the new ones are painted.
class GlSurfaceLayers {
  public:
    GlSurfaceLayers() = default;
    ~GlSurfaceLayers();
    GlSurfaceLayers(const GlSurfaceLayers&) = delete;
    GlSurfaceLayers& operator=(const GlSurfaceLayers&) = delete;

    // Uploads the layers added since the last call; leaves texture unit 0 active.
    void Update();
    // 0 until a layer has been uploaded.
    GLuint texture() const { return texture_; }

  private:
    // Copies the first `count` layers of `from` into the bound array; false if the driver
    // cannot read from them.
    static bool CopyLayers(GLuint from, int count);

    GLuint texture_ = 0;
    int count_ = 0;
};

}  // namespace rd
