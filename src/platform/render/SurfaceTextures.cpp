// SurfaceTextures: the layers by name, each painted when it is asked for.
#include "platform/render/SurfaceTextures.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

namespace rd {

namespace {

constexpr std::size_t kBytes =
    static_cast<std::size_t>(SurfaceTextures::kSize) * SurfaceTextures::kSize * 4;

PixelImage Blank(std::uint8_t value) {
    PixelImage image;
    image.width = image.height = SurfaceTextures::kSize;
    image.rgba.assign(kBytes, value);
    return image;
}

// One row or column of kSize texels, `stride` bytes apart, blurred in place: a running sum
// over the kBlur texels round each, wrapping round the ends like the layer's repeats.
void BlurLine(std::uint8_t* first, std::size_t stride) {
    constexpr int n = SurfaceTextures::kSize;
    constexpr int half = SurfaceTextures::kBlur / 2;
    // The line with `half` texels wrapped round from the other end before and after it.
    std::array<std::uint8_t, static_cast<std::size_t>(n + 2 * half) * 4> in{};
    for (int i = -half; i < n + half; ++i) {
        std::copy_n(first + static_cast<std::size_t>((i + n) % n) * stride, 4,
                    &in[static_cast<std::size_t>(i + half) * 4]);
    }
    std::array<int, 4> total{};
    for (std::size_t k = 0; k < 2 * half; ++k) {
        for (std::size_t c = 0; c < 4; ++c)
            total[c] += in[k * 4 + c];
    }
    // Texel i is the mean of line texels i - half .. i + half - 1: in[i] .. in[i + 2 half - 1].
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        std::uint8_t* out = first + i * stride;
        for (std::size_t c = 0; c < 4; ++c) {
            out[c] = static_cast<std::uint8_t>(total[c] / SurfaceTextures::kBlur);
            total[c] += in[(i + 2 * half) * 4 + c] - in[i * 4 + c];
        }
    }
}

}  // namespace

int SurfaceTextures::Get(std::string_view name, Painter paint) {
    const auto found = name.empty() ? names_.end() : std::find(names_.begin(), names_.end(), name);
    if (found != names_.end()) return static_cast<int>(found - names_.begin()) * 2 + 1;
    names_.emplace_back(name);
    painters_.push_back(std::move(paint));
    return count() - 1;
}

PixelImage SurfaceTextures::Painted(std::size_t index) {
    PixelImage image = Blank(0);
    if (painters_[index]) painters_[index](image);
    if (image.width != kSize || image.height != kSize || image.rgba.size() != kBytes)
        image = Blank(255);  // a painter that resized it: plain white instead
    return image;
}

void SurfaceTextures::Paint(int first, const Taker& take) {
    for (int layer = std::max(first, 1); layer <= count(); ++layer) {
        const PixelImage sharp = Painted(static_cast<std::size_t>(layer - 1) / 2);
        if (layer % 2 == 1) take(layer++, sharp);
        take(layer, Blurred(sharp));
    }
}

PixelImage SurfaceTextures::Picture(int layer) {
    if (layer < 1 || layer > count()) return Blank(0);
    PixelImage image = Painted(static_cast<std::size_t>(layer - 1) / 2);
    return layer % 2 == 1 ? image : Blurred(image);
}

// A box filter: along each row, then along each column.
PixelImage SurfaceTextures::Blurred(const PixelImage& image) {
    PixelImage out = image;
    if (out.width != kSize || out.height != kSize || out.rgba.size() != kBytes) return out;
    constexpr std::size_t n = kSize;
    for (std::size_t row = 0; row < n; ++row)
        BlurLine(&out.rgba[row * n * 4], 4);
    for (std::size_t column = 0; column < n; ++column)
        BlurLine(&out.rgba[column * 4], n * 4);
    return out;
}

}  // namespace rd
