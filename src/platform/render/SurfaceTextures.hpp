// SurfaceTextures: pictures the game paints in code at start-up, laid on the faces of its parts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/PixelImage.hpp"

namespace rd {

// One process-wide set of square layers of kSize pixels, each made once by its painter the first
// time a scene asks for it by name and kept for the rest of the process, so a scene built again
// paints nothing. The GL backend uploads the set as one texture array when its version changes.
// RGB multiplies the part's lit colour; alpha is light the surface gives off itself at night
// (lit windows), scaled by RenderSettings::surfaceGlow. Each layer is followed by a blurred
// copy that parts farther off than kFarDistance wear: the renderer samples the nearest texel
// only, and fine grain far away would shimmer.
class SurfaceTextures {
  public:
    static constexpr int kSize = 256;
    static constexpr float kFarDistance = 40;
    using Painter = std::function<void(PixelImage&)>;

    // The layer of that name (from 1; 0 is "untextured"; its far copy is the next one),
    // painted now if it is new. The painter gets a transparent kSize × kSize picture, rows
    // from the top.
    static int Get(std::string_view name, const Painter& paint);
    static const std::vector<PixelImage>& layers() { return layers_; }
    // Changes whenever a layer is added.
    static std::uint32_t version() { return static_cast<std::uint32_t>(layers_.size()); }
    // The blurred copy of a layer: each texel the mean of the kBlur × kBlur block round it.
    static PixelImage Blurred(const PixelImage& image);
    static constexpr int kBlur = 8;

  private:
    inline static std::vector<std::string> names_;
    inline static std::vector<PixelImage> layers_;
};

// How a part wears a layer: repeated every `repeat` world units across each face, or, with a
// zero repeat, stretched once over every face (a sign). With sidesOnly the top and bottom
// faces keep the plain colour of the layer's top-left corner (a roof has no windows).
struct SurfaceMapping {
    int layer = 0;  // 0: none
    float repeatU = 0;
    float repeatV = 0;
    bool sidesOnly = false;

    bool textured() const { return layer > 0; }
};

}  // namespace rd
