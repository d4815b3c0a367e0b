// SurfaceTextures: the layers by name, each painted once.
#include "platform/render/SurfaceTextures.hpp"

#include <algorithm>

namespace rd {

int SurfaceTextures::Get(std::string_view name, const Painter& paint) {
    const auto found = std::find(names_.begin(), names_.end(), name);
    if (found != names_.end()) return static_cast<int>(found - names_.begin()) + 1;
    PixelImage image;
    image.width = image.height = kSize;
    image.rgba.assign(static_cast<std::size_t>(kSize) * kSize * 4, 0);
    paint(image);
    if (image.width != kSize || image.height != kSize ||
        image.rgba.size() != static_cast<std::size_t>(kSize) * kSize * 4) {
        image.width = image.height = kSize;  // a painter that resized it: plain white instead
        image.rgba.assign(static_cast<std::size_t>(kSize) * kSize * 4, 255);
    }
    names_.emplace_back(name);
    layers_.push_back(std::move(image));
    return static_cast<int>(layers_.size());
}

}  // namespace rd
