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
    std::array<std::uint8_t, static_cast<std::size_t>(n) * 4> in{};
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
        std::copy_n(first + i * stride, 4, &in[i * 4]);
    const auto at = [&in](int i, int c) {
        return static_cast<int>(in[static_cast<std::size_t>((i + n) % n) * 4 + c]);
    };
    for (int c = 0; c < 4; ++c) {
        int total = 0;
        for (int k = -half; k < half; ++k)
            total += at(k, c);
        for (int i = 0; i < n; ++i) {
            first[static_cast<std::size_t>(i) * stride + c] =
                static_cast<std::uint8_t>(total / SurfaceTextures::kBlur);
            total += at(i + half, c) - at(i - half, c);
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
