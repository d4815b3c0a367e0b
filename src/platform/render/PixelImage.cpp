// PixelImage: pixel reads and PNG files through stb's image reader and writer.
#include "platform/render/PixelImage.hpp"

#include <cstring>
#include <memory>
#include <string_view>

#include "platform/core/Debug.hpp"
#include "platform/core/OutputFile.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wmissing-field-initializers"
#pragma clang diagnostic ignored "-Wunused-function"
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace rd {

Color PixelImage::At(int x, int y) const {
    // This also covers an empty picture, where no coordinate is in range; past it, the read relies
    // on rgba holding width × height × 4 bytes.
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
    // The cast makes the whole product a size_t. With width 100, pixel (3, 2) starts at byte (2 ×
    // 100 + 3) × 4 = 812.
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return Color::Bytes(p[0], p[1], p[2], p[3]);
}

bool PixelImage::SavePng(const std::string& path) const {
    // The encoder reads through a bare pointer and cannot know where rgba ends, so a buffer
    // shorter than the dimensions claim is refused here; surplus bytes are ignored.
    if (empty() || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        Debug::LogError("Render: no picture to save as ", path);
        return false;
    }
    // Through a file put in place whole: a full disk leaves the old file (or none), never a
    // truncated picture, and every write is checked.
    Result<std::unique_ptr<OutputFile>> created = OutputFile::Create(path);
    if (!created) {
        Debug::LogError("Render: the picture ", created.error());
        return false;
    }
    std::unique_ptr<OutputFile> file = std::move(created).value();
    // stb takes a plain function pointer, so this lambda may capture nothing; the file travels
    // through the context argument instead.
    const auto write = [](void* context, void* data, int size) {
        static_cast<OutputFile*>(context)->Write(
            std::string_view(static_cast<const char*>(data), static_cast<std::size_t>(size)));
    };
    // The 4 is the channel count and width * 4 the bytes from one row to the next: rows are packed
    // without padding.
    const bool encoded =
        stbi_write_png_to_func(write, file.get(), width, height, 4, rgba.data(), width * 4) != 0;
    // The order matters: when encoding fails, Commit is never reached and the file is not put in
    // place.
    if (!encoded || !file->Commit()) {
        Debug::LogError("Render: the picture ",
                        file->error().empty() ? path + ": could not be encoded" : file->error());
        return false;
    }
    return true;
}

namespace {

// stb's pixels into a picture, freed; none, logged as the picture named, when stb read none.
std::optional<PixelImage> TakeDecoded(unsigned char* data, int w, int h, const std::string& name) {
    // Must come before w and h are used, as they mean nothing when stb returned no pixels.
    if (!data) {
        Debug::LogError("Render: could not read the picture ", name, ": ", stbi_failure_reason());
        return std::nullopt;
    }
    PixelImage image;
    image.width = w;
    image.height = h;
    // The pixels are copied into the vector first, because stb's buffer has to go back through
    // stb's own free function.
    image.rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return image;
}

}  // namespace

std::optional<PixelImage> PixelImage::LoadPng(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb convert to RGBA whatever the file holds, which is what lets
    // TakeDecoded count on four bytes per pixel; channels receives the file's own count and is not
    // used.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    return TakeDecoded(data, w, h, path);
}

std::optional<PixelImage> PixelImage::DecodePng(const std::uint8_t* bytes, std::size_t size) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data =
        stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    // There is no path to report, so the log names the picture by this phrase.
    return TakeDecoded(data, w, h, "in memory");
}

}  // namespace rd
