// PixelImage: PNG files round-trip, and a write that fails is reported, never left half written.
#include "platform/render/PixelImage.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <random>

namespace rd {
namespace {

namespace fs = std::filesystem;

// Noise, so that the picture compresses badly and its file is large.
PixelImage Noise(int width, int height) {
    PixelImage image;
    image.width = width;
    image.height = height;
    // The fixed seed gives the same picture on each run.
    std::mt19937 random(7);
    // The cast comes first so that the product is worked out in size_t and not in int.
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (auto& byte : image.rgba)
        byte = static_cast<std::uint8_t>(random());
    return image;
}

class PixelImageFile : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "pixels-XXXXXX";
        // mkdtemp writes the real name over the X's in place, so it needs a string that it may
        // change.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(PixelImageFile, APictureReadsBackPixelForPixel) {
    // Unequal odd sizes show up swapped dimensions and faulty row lengths.
    const PixelImage image = Noise(33, 17);
    const std::string path = (folder / "noise.png").string();
    ASSERT_TRUE(image.SavePng(path));
    const auto read = PixelImage::LoadPng(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width, 33);
    EXPECT_EQ(read->height, 17);
    EXPECT_TRUE(read->rgba == image.rgba);
}

TEST_F(PixelImageFile, AFullDiskFailsTheSaveAndLeavesNoPartOfAPicture) {
    const PixelImage image = Noise(256, 256);  // about 256 KiB of PNG
    // On Linux, writing to this device fails as if the disk were full.
    EXPECT_FALSE(image.SavePng("/dev/full"));

    // By default this signal ends the process when a file grows past the limit. Ignored, it lets
    // the write fail with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit roomy{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &roomy), 0);
    rlimit tight = roomy;
    // Only the soft limit is lowered, so it can be raised again.
    tight.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    const bool saved = image.SavePng((folder / "cut.png").string());
    // Restored before the checks, because the limit holds for any file the process writes.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &roomy), 0);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(fs::is_empty(folder)) << "neither the picture nor its temporary file is left";
}

}  // namespace
}  // namespace rd
