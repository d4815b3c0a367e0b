// WavReader: the chunk walk, the format check and the sample conversion.
#include "platform/audio/WavReader.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/core/Debug.hpp"

namespace rd {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
// Marks a longer format chunk whose real sample code sits further in; DecodeWav swaps it for that
// code.
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Assembles little-endian bytes by shifting, whatever the host's byte order. The caller must make
// sure four bytes exist at that offset. The top byte is widened to unsigned first, as shifting it
// by 24 as an int could reach the sign bit.
std::uint32_t Read32(std::span<const unsigned char> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t Read16(std::span<const unsigned char> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

struct Format {
    std::uint16_t code = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

// Relies on DecodeWav having checked the format: the default case takes whatever is left as 32
// bits wide. Integers are divided by half their range, so the lowest value maps to exactly -1 and
// the highest lands at or just under 1.
float ConvertSample(const unsigned char* p, const Format& f) {
    switch (f.bits) {
        case 8:
            // 8-bit WAVE samples are unsigned with silence at 128: 0 becomes -1 and 255 about
            // 0.992.
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<std::int16_t>(p[0] | (p[1] << 8)) / 32768.0f;
        case 24: {
            std::int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
            // Extends the sign of the 24-bit value by hand: 0xFFFFFF is 16777215, minus 16777216
            // gives -1.
            if (v & 0x800000) v -= 0x1000000;
            return static_cast<float>(v) / 8388608.0f;
        }
        default: {
            const std::uint32_t raw =
                p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
            if (f.code == kFormatFloat) {
                float v;
                std::memcpy(&v, &raw, sizeof v);
                // A NaN or infinity becomes silence, so it cannot spread through later mixing.
                return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
            }
            return static_cast<float>(static_cast<std::int32_t>(raw) / 2147483648.0);
        }
    }
}

std::shared_ptr<const AudioClip> Fail(const std::string& name, const char* why) {
    Debug::LogError("Audio: cannot read \"", name, "\" as WAVE: ", why);
    return nullptr;
}

}  // namespace

// Walks the chunks first and judges the format afterwards, so the format and data chunks may come
// in either order. If one is repeated, the last one counts.
std::shared_ptr<const AudioClip> DecodeWav(std::span<const unsigned char> bytes,
                                           const std::string& name) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return Fail(name, "no RIFF/WAVE header");
    }
    std::optional<Format> format;
    std::span<const unsigned char> data;
    bool haveData = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = Read32(bytes, at + 4);
        const std::size_t body = at + 8;
        // A truncated last chunk is read as far as it goes, as players do.
        const std::size_t length = std::min<std::size_t>(size, bytes.size() - body);
        // Sixteen bytes reach just past the bit depth at offset 14. A shorter format chunk is
        // passed over, which ends in the "no format chunk" error unless another follows.
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && length >= 16) {
            Format f;
            f.code = Read16(bytes, body);
            f.channels = Read16(bytes, body + 2);
            f.rate = static_cast<int>(Read32(bytes, body + 4));
            f.bits = Read16(bytes, body + 14);
            // The extensible layout keeps its sub-format at offset 24, and the first two bytes of
            // that are the actual code.
            if (f.code == kFormatExtensible && length >= 26) f.code = Read16(bytes, body + 24);
            format = f;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            data = bytes.subspan(body, length);
            haveData = true;
        }
        // Steps by the declared size, not the clipped length, so a truncated chunk moves past the
        // end and stops the walk. A size of 5 advances 6 bytes.
        at = body + static_cast<std::size_t>(size) + (size & 1u);  // chunks are word aligned
        if (at < body) break;                                      // a size that wraps around
    }
    if (!format) return Fail(name, "no format chunk");
    if (!haveData) return Fail(name, "no data chunk");
    const Format& f = *format;
    const bool pcm =
        f.code == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool flt = f.code == kFormatFloat && f.bits == 32;
    if (!pcm && !flt) return Fail(name, "only integer PCM and 32-bit float are supported");
    if (f.channels < 1 || f.channels > 2) return Fail(name, "only mono and stereo are supported");
    // Also catches rates too large for int, which turned negative in the cast.
    if (f.rate < 1000 || f.rate > 384000) return Fail(name, "implausible sample rate");

    const std::size_t width = static_cast<std::size_t>(f.bits / 8);
    // Counts single samples over both channels, still interleaved. Leftover bytes are dropped: 7
    // bytes of 16-bit data give 3 samples.
    const std::size_t count = data.size() / width;
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = ConvertSample(data.data() + i * width, f);
    return std::make_shared<AudioClip>(name, std::move(samples), f.rate, f.channels);
}

// Reads the whole file into memory before decoding. name only labels the clip and any error; the
// path is used just for opening.
std::shared_ptr<const AudioClip> LoadWavFile(const std::filesystem::path& file,
                                             const std::string& name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(name, "the file cannot be opened");
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    return DecodeWav(bytes, name);
}

}  // namespace rd
