// SurfaceTextures: the layers by name, each painted once.
#include "platform/render/SurfaceTextures.hpp"

#include <algorithm>

namespace rd {

int SurfaceTextures::Get(std::string_view name, const Painter& paint) {
    const auto found = name.empty() ? names_.end() : std::find(names_.begin(), names_.end(), name);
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
    names_.emplace_back();  // the far copy's place: found by no name
    PixelImage far = Blurred(image);
    layers_.push_back(std::move(image));
    layers_.push_back(std::move(far));
    return static_cast<int>(layers_.size()) - 1;
}

// A box filter that wraps round the edges like the layer's repeats: a running sum along each
// row, then along each column.
PixelImage SurfaceTextures::Blurred(const PixelImage& image) {
    PixelImage out = image;
    constexpr int n = kSize;
    std::vector<std::uint8_t> line(static_cast<std::size_t>(n) * 4);
    for (int pass = 0; pass < 2; ++pass) {
        for (int row = 0; row < n; ++row) {
            // Texel i of this row (pass 0) or column (pass 1).
            const auto texel = [&](int i) {
                const int k = ((i % n) + n) % n;
                const std::size_t x = pass == 0 ? k : row;
                const std::size_t y = pass == 0 ? row : k;
                return &out.rgba[(y * n + x) * 4];
            };
            for (int c = 0; c < 4; ++c) {
                int total = 0;
                for (int k = -kBlur / 2; k < kBlur / 2; ++k)
                    total += texel(k)[c];
                for (int i = 0; i < n; ++i) {
                    line[static_cast<std::size_t>(i) * 4 + c] =
                        static_cast<std::uint8_t>(total / kBlur);
                    total += texel(i + kBlur / 2)[c] - texel(i - kBlur / 2)[c];
                }
            }
            for (int i = 0; i < n; ++i) {
                std::uint8_t* p = texel(i);
                for (int c = 0; c < 4; ++c)
                    p[c] = line[static_cast<std::size_t>(i) * 4 + c];
            }
        }
    }
    return out;
}

}  // namespace rd
