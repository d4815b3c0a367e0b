// Tests of reading WAVE files and of a file taking the place of a built-in sound.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioResources.hpp"
#include "platform/audio/ClipLibrary.hpp"
#include "platform/audio/WavReader.hpp"
#include "platform/core/Debug.hpp"
#include "platform/resources/Resources.hpp"

namespace rd {
namespace {

using Bytes = std::vector<unsigned char>;

// Appends the low bytes of v, lowest first, as WAVE stores its numbers: 44100 is 0xAC44, so four
// bytes give 44 AC 00 00. Bits above the given width are dropped.
void Put(Bytes& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Copies exactly four characters without the terminator, so a shorter tag must be filled up, as in
// "fmt " with its space.
void Tag(Bytes& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// A WAVE file with the given format code, channels, rate, bits and raw data, with an
// unrelated chunk before the data (as editors write) to check the chunk walk.
Bytes Wav(std::uint16_t code, int channels, int rate, int bits, const Bytes& data,
          bool extensible = false) {
    Bytes fmt;
    // The extensible form puts 0xFFFE here, and the real format code follows in the extension
    // below.
    Put(fmt, extensible ? 0xFFFE : code, 2);
    Put(fmt, static_cast<std::uint32_t>(channels), 2);
    Put(fmt, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame: 22050 Hz stereo at 16 bits gives 88200 and 4. The
    // 4-bit case rounds its frame size down to 0.
    Put(fmt, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    Put(fmt, static_cast<std::uint32_t>(channels * bits / 8), 2);
    Put(fmt, static_cast<std::uint32_t>(bits), 2);
    if (extensible) {
        // The size of the extension that follows: 2 bytes of valid bits, 4 of channel mask and 16
        // of sub-format, the latter being the code plus 14 more bytes.
        Put(fmt, 22, 2);
        Put(fmt, static_cast<std::uint32_t>(bits), 2);
        Put(fmt, 0, 4);
        Put(fmt, code, 2);
        fmt.insert(fmt.end(), 14, 0);
    }
    Bytes b;
    Tag(b, "RIFF");
    // The RIFF size is left at 0, so the decoding tests pass only if the reader does not rely on
    // it.
    Put(b, 0, 4);
    Tag(b, "WAVE");
    Tag(b, "fmt ");
    Put(b, static_cast<std::uint32_t>(fmt.size()), 4);
    b.insert(b.end(), fmt.begin(), fmt.end());
    Tag(b, "LIST");
    // The declared size leaves out the padding byte. A reader that steps on by 3 instead of 4
    // would look for the next tag one byte too early and miss the data chunk.
    Put(b, 3, 4);
    b.insert(b.end(), {'a', 'b', 'c', 0});  // odd size, padded
    Tag(b, "data");
    Put(b, static_cast<std::uint32_t>(data.size()), 4);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

TEST(WavReader, DecodesEachSampleFormat) {
    struct Case {
        const char* what;
        Bytes file;
        int channels, rate;
        // Integer samples are scaled by half their range: 0x4000 is 16384 / 32768 = 0.5, and
        // 0x7FFF stays just under 1. 8-bit samples are unsigned around 128, so 192 gives 64 / 128
        // = 0.5 and 0 gives -1.
        std::vector<float> expected;
    } cases[] = {
        {"16-bit stereo",
         Wav(1, 2, 22050, 16, {0x00, 0x40, 0x00, 0xC0, 0xFF, 0x7F, 0x00, 0x80}),
         2,
         22050,
         {0.5f, -0.5f, 32767 / 32768.0f, -1.0f}},
        {"8-bit mono", Wav(1, 1, 8000, 8, {128, 192, 0}), 1, 8000, {0.0f, 0.5f, -1.0f}},
        {"24-bit mono",
         Wav(1, 1, 48000, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}),
         1,
         48000,
         {0.5f, -0.5f}},
        {"float mono",
         Wav(3, 1, 44100, 32, {0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x80, 0xBE}),
         1,
         44100,
         {0.5f, -0.25f}},
        {"extensible 16-bit", Wav(1, 1, 44100, 16, {0x00, 0x20}, true), 1, 44100, {0.25f}},
    };
    for (const Case& c : cases) {
        const auto clip = DecodeWav(c.file, c.what);
        ASSERT_NE(clip, nullptr) << c.what;
        EXPECT_EQ(clip->channels(), c.channels) << c.what;
        EXPECT_EQ(clip->frequency(), c.rate) << c.what;
        // Exact comparison works because the scales are powers of two, which a float divides by
        // without rounding here.
        EXPECT_EQ(clip->samples(), c.expected) << c.what;
    }
}

TEST(WavReader, RefusesWhatItCannotPlayWithOneLogLine) {
    Bytes noData = Wav(1, 1, 44100, 16, {});
    // With no samples the data chunk is just its 4-byte tag and 4-byte size, so the file now ends
    // after the padded LIST chunk.
    noData.resize(noData.size() - 8);  // drop the data chunk header
    struct Case {
        const char* what;
        Bytes file;
        // Part of the expected log line, so a file refused for the wrong reason fails too.
        const char* reason;
    } cases[] = {
        {"empty", {}, "no RIFF/WAVE header"},
        {"not wave", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "no RIFF/WAVE header"},
        {"no data", noData, "no data chunk"},
        {"compressed", Wav(2, 1, 44100, 4, {1, 2}), "only integer PCM"},
        {"six channels", Wav(1, 6, 44100, 16, {0, 0}), "only mono and stereo"},
        {"zero rate", Wav(1, 1, 0, 16, {0, 0}), "implausible sample rate"},
    };
    for (const Case& c : cases) {
        Debug::ClearCapture();
        EXPECT_EQ(DecodeWav(c.file, c.what), nullptr) << c.what;
        EXPECT_TRUE(Debug::Captured(c.reason)) << c.what;
    }
}

TEST(WavReader, ATruncatedDataChunkKeepsWhatIsThere) {
    Bytes file = Wav(1, 1, 44100, 16, {0x00, 0x40, 0x00, 0x40, 0x00, 0x40});
    file.resize(file.size() - 3);  // one and a half samples lost
    const auto clip = DecodeWav(file, "cut");
    ASSERT_NE(clip, nullptr);
    // Three of the six declared bytes remain: 0x4000 gives 0.5, and the single byte left over is
    // dropped instead of becoming a sample.
    EXPECT_EQ(clip->samples(), (std::vector<float>{0.5f}));
}

class SoundFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the folder's name, so tests of this fixture do not see each
        // other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("rd-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        // Clips are cached by sound path, and several tests load "sound/click". A clip left by an
        // earlier test would be returned without looking at the file.
        ClipLibrary::ClearCache();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Opens the file without creating folders, so a name with a subfolder needs that folder made
    // first. The stream closes before the path is returned.
    std::filesystem::path Write(const std::string& name, const Bytes& bytes) {
        const auto path = folder / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    std::filesystem::path folder;
};

TEST_F(SoundFiles, AFileTakesThePlaceOfTheBuiltInSound) {
    const auto file = Write("click.wav", Wav(1, 1, 44100, 16, {0x00, 0x40}));
    const auto clip = ClipLibrary::Load("sound/click", file);
    ASSERT_NE(clip, nullptr);
    // The file holds one sample, so a single frame proves that the clip came from it and not from
    // the built-in sound.
    EXPECT_EQ(clip->frames(), 1);
    EXPECT_EQ(ClipLibrary::Load("sound/click", std::nullopt), clip) << "cached by path";
}

TEST_F(SoundFiles, AnUnreadableFileFallsBackToTheBuiltInSound) {
    Debug::ClearCapture();
    const auto broken = Write("click.wav", {'n', 'o', 'p', 'e'});
    const auto clip = ClipLibrary::Load("sound/click", broken);
    ASSERT_NE(clip, nullptr);
    // Four bytes of text could never give this many frames, so the clip must be the built-in one.
    EXPECT_GT(clip->frames(), 1000);
    EXPECT_TRUE(Debug::Captured("no RIFF/WAVE header"));
    // Neither a file nor a built-in sound exists for this path, which is the case where Load gives
    // null.
    EXPECT_EQ(ClipLibrary::Load("sound/twinkle", folder / "missing.wav"), nullptr);
}

TEST_F(SoundFiles, ResourcesLoadAFileUnderTheAssetsFolderOrTheBuiltInSound) {
    std::filesystem::create_directories(folder / "sound");
    // Stereo at 22050 Hz, whereas built-in sounds are mono at 44100 Hz, so the two checks below
    // tell the sources apart.
    Write("sound/small_impact.wav", Wav(1, 2, 22050, 16, {0x00, 0x40, 0x00, 0xC0}));
    Write("sound/break.ogg", {'O', 'g', 'g', 'S'});
    Resources::SetAssetsFolder(folder);
    const auto fromFile = Resources::LoadAudioClip("sound/small_impact");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->channels(), 2);
    EXPECT_EQ(fromFile->frequency(), 22050);
    const auto builtIn = Resources::LoadAudioClip("NewSound/low_off");
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(builtIn->frequency(), 44100);
    EXPECT_TRUE(builtIn->length() > 0.9f);
    Debug::ClearCapture();
    const auto ogg = Resources::LoadAudioClip("sound/break");
    ASSERT_NE(ogg, nullptr) << "the built-in sound stands in";
    EXPECT_TRUE(Debug::Captured("only .wav sound files are supported"));
    // The assets folder is static, so it is unset before TearDown deletes the folder it names.
    Resources::SetAssetsFolder({});
}

}  // namespace
}  // namespace rd
