// PixelImage: an RGBA picture in memory (a screenshot), with PNG saving and loading.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.hpp"

namespace rd {

// Rows from the top, four bytes per pixel, as image files store them.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // (x, y) from the top-left corner; out of range reads transparent black.
    Color At(int x, int y) const;

    // False, with the reason logged, when the file cannot be written.
    bool SavePng(const std::string& path) const;
    // None, with the reason logged, when the file is missing or not an image.
    static std::optional<PixelImage> LoadPng(const std::string& path);
    // The same from a PNG file's bytes in memory (the window's icon, built into the program).
    static std::optional<PixelImage> DecodePng(const std::uint8_t* bytes, std::size_t size);
};

}  // namespace rd
