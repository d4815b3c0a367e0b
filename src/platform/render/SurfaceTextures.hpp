// SurfaceTextures: pictures the game paints in code, laid on the faces of its parts.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/PixelImage.hpp"

namespace rd {

// One process-wide set of square layers of kSize pixels, named as a scene asks for them and
// kept for the rest of the process, so a scene built again adds nothing. A layer keeps only its
// painter: the pictures are painted when a renderer uploads them and then dropped, so a run
// that draws nothing holds none, and one that draws keeps them in the texture only.
// RGB multiplies the part's lit colour; alpha is light the surface gives off itself at night
// (lit windows), scaled by RenderSettings::surfaceGlow. Each layer is followed by a blurred
// copy that parts farther off than kFarDistance wear: the renderer samples the nearest texel
// only, and fine grain far away would shimmer.
class SurfaceTextures {
  public:
    static constexpr int kSize = 256;
    static constexpr float kFarDistance = 40;
    // Gets a transparent kSize × kSize picture, rows from the top. It may run more than once
    // (each renderer that uploads the set paints it) and long after the scene was built, so it
    // owns whatever it paints from.
    using Painter = std::function<void(PixelImage&)>;
    // Takes each picture painted by Paint: its layer, and the picture, dropped when it returns.
    using Taker = std::function<void(int layer, const PixelImage&)>;

    // The layer of that name (from 1; 0 is "untextured"; its far copy is the next one), kept
    // with its painter if it is new. Paints nothing.
    static int Get(std::string_view name, Painter paint);
    // How many layers there are, the far copies included; grows whenever a name is added.
    static int count() { return static_cast<int>(painters_.size()) * 2; }
    // Paints layers first..count() in order and hands each to `take` as it is made, keeping
    // none: a layer and its far copy come from one painting.
    static void Paint(int first, const Taker& take);
    // One layer painted now; a transparent picture for a layer that is not there.
    static PixelImage Picture(int layer);
    // The blurred copy of a layer: each texel the mean of the kBlur × kBlur block round it.
    static PixelImage Blurred(const PixelImage& image);
    static constexpr int kBlur = 8;

  private:
    static PixelImage Painted(std::size_t index);

    inline static std::vector<std::string> names_;
    inline static std::vector<Painter> painters_;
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
