// Tests for NumberChars: our shortest float text against the standard library's own to_chars,
// on the values the game writes and on many bit patterns, so the browser build's text matches.
#include "platform/core/NumberChars.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace rd {
namespace {

// Writes through ShortestChars and builds the string from the returned end pointer, since no
// terminating zero is written. 64 bytes are ample: the longest shortest form of a double has 24
// characters.
template <class Real>
std::string Ours(Real value) {
    char text[64];
    const auto result = ShortestChars(text, text + sizeof text, value);
    EXPECT_EQ(result.ec, std::errc{});
    return {text, result.ptr};
}

// The reference text: to_chars without a format or precision gives the shortest text that reads
// back as the same value.
template <class Real>
std::string Library(Real value) {
    char text[64];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

// The shorter of plain and scientific form wins, and plain wins a tie: 10000 and 1e+04 both take
// five characters, so plain is used, while 100000 takes six against five for 1e+05. Large plain
// integers show the exact value, as 9999998976 does, not rounded digits padded with zeros.
TEST(NumberCharsTest, WritesTheFormsTheGameReliesOn) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {150.0f, "150"},
        {125.5f, "125.5"},
        {4.3f, "4.3"},
        {0.001f, "0.001"},
        {10000.0f, "10000"},
        {1e5f, "1e+05"},
        {1e-5f, "1e-05"},
        {-0.0f, "-0"},
        {123456792.0f, "123456792"},
        {9999998976.0f, "9999998976"},
        {1e10f, "1e+10"},
        {3.4028235e38f, "3.4028235e+38"},
        {1e-45f, "1e-45"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(Ours(each.value), each.text) << each.text;
        // Checking the library against the same table shows whether a failure lies in our writer
        // or in the expected text.
        EXPECT_EQ(Library(each.value), each.text) << each.text;
    }
    EXPECT_EQ(Ours(std::nan("")), Library(std::nan("")));
    EXPECT_EQ(Ours(-std::nanf("")), Library(-std::nanf("")));
    // The sum is a different double from 0.3, and 17 digits are needed to tell them apart.
    EXPECT_EQ(Ours(0.1 + 0.2), "0.30000000000000004");
    // This is 2 to the power of 60. Its 19 plain digits beat the longer 1.152921504606847e+18, and
    // all of them must be exact.
    EXPECT_EQ(Ours(1152921504606846976.0), "1152921504606846976");
}

// Powers of two have a narrower gap below them than above, where the shortest digits are not
// the nearest ones of their length.
TEST(NumberCharsTest, MatchesTheLibraryOnEveryPowerOfTwo) {
    // min_exponent is -125 for float, so the loop starts at 2^-149, the smallest subnormal, and
    // ends at 2^127.
    for (int e = std::numeric_limits<float>::min_exponent - 24;
         e <= std::numeric_limits<float>::max_exponent - 1; ++e) {
        const float value = std::ldexp(1.0f, e);
        ASSERT_EQ(Ours(value), Library(value)) << "2^" << e;
        // The neighbour just below lies on the side where the gap is narrower. For 2^-149 it is
        // zero.
        ASSERT_EQ(Ours(std::nextafter(value, 0.0f)), Library(std::nextafter(value, 0.0f)));
    }
    // By the same sum, -1021 - 53 starts at 2^-1074, the smallest subnormal double.
    for (int e = std::numeric_limits<double>::min_exponent - 53;
         e <= std::numeric_limits<double>::max_exponent - 1; ++e) {
        const double value = std::ldexp(1.0, e);
        ASSERT_EQ(Ours(value), Library(value)) << "2^" << e;
    }
}

TEST(NumberCharsTest, MatchesTheLibraryOnHudAndPriceValues) {
    // Covers -200.00 to 2000.00 in hundredths, thousands from -20 million to 200 million, and
    // sixtieths as doubles. ASSERT stops at the first mismatch instead of printing one for each
    // step.
    for (int i = -20000; i <= 200000; ++i) {
        const float hundredths = static_cast<float>(i) / 100.0f;
        ASSERT_EQ(Ours(hundredths), Library(hundredths)) << i;
        const float large = static_cast<float>(i) * 1000.0f;
        ASSERT_EQ(Ours(large), Library(large)) << i;
        const double seconds = i / 60.0;
        ASSERT_EQ(Ours(seconds), Library(seconds)) << i;
    }
}

TEST(NumberCharsTest, MatchesTheLibraryOnRandomBitPatterns) {
    // A fixed seed gives the same sequence in every run, so a failure can be repeated.
    std::mt19937_64 random(7);
    for (int i = 0; i < 300000; ++i) {
        // The low 32 bits make the float and all 64 make the double. Subnormals, infinities and
        // NaNs can turn up too, which is fine because texts are compared, not numbers.
        const std::uint64_t bits = random();
        const float single = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        ASSERT_EQ(Ours(single), Library(single)) << std::hex << static_cast<std::uint32_t>(bits);
        const double twice = std::bit_cast<double>(bits);
        ASSERT_EQ(Ours(twice), Library(twice)) << std::hex << bits;
    }
}

TEST(NumberCharsTest, ReadsFloatsAsTheLibraryDoes) {
    for (const char* text :
         {"1.5",      "-0",  "0",      "150", "4.3", "1e-05", "3.4028235e+38", "inf",   "-inf",
          "infinity", "nan", "nan(1)", "+1",  " 1",  "0x10",  "1e40",          "-1e40", "1e-50",
          "1e-40",    "abc", "",       "-",   ".",   "1e",    "1.5x",          "12abc", "7.",
          ".5",       "1E3", "1e+3",   "1,5", "--1"}) {
        const std::string_view view(text);
        float ours = -7.0f;
        float library = -7.0f;
        const auto a = FloatFromChars(view.data(), view.data() + view.size(), ours);
        const auto b = std::from_chars(view.data(), view.data() + view.size(), library);
        EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
        // The stopping place matters as much as the error code: "1.5x" must stop before the x, and
        // "1e" after the 1.
        EXPECT_EQ(a.ptr - view.data(), b.ptr - view.data()) << '"' << text << '"';
        if (a.ec == std::errc{} && b.ec == std::errc{}) {
            // Comparing as text lets NaN equal NaN and keeps -0 apart from 0, which == on floats
            // would not.
            EXPECT_EQ(Library(ours), Library(library)) << '"' << text << '"';
        }
    }
}

TEST(NumberCharsTest, ReadsBackWhatItWrites) {
    std::mt19937 random(11);
    for (int i = 0; i < 100000; ++i) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // Infinities and NaNs, about one pattern in 256, are left out.
        if (!std::isfinite(value)) continue;
        const std::string text = Ours(value);
        float read = 0;
        const auto result = FloatFromChars(text.data(), text.data() + text.size(), read);
        ASSERT_EQ(result.ec, std::errc{}) << text;
        // Bits are compared so that a lost sign on zero would fail.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(value)) << text;
    }
}

// "125.5" needs five characters and the buffer has four. On failure the returned pointer is the
// end of the buffer, as with to_chars.
TEST(NumberCharsTest, RefusesATooSmallBuffer) {
    char text[4];
    const auto result = ShortestChars(text, text + sizeof text, 125.5f);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, text + sizeof text);
}

}  // namespace
}  // namespace rd
