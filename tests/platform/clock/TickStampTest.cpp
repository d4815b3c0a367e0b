// TickStamp: elapsed seconds that a clock gone back cannot wrap, and the stored text's parse.
#include "platform/clock/TickStamp.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/Debug.hpp"

namespace rd {
namespace {

// Checks the seconds counted between two tick stamps and the conversion of a stamp to text and
// back, largely through tables of named cases. The table of elapsed times passes both stamps in
// and needs no clock, while one test freezes the static game clock and has to reset it itself, as
// no fixture does. The parse tests clear the captured log first, because a warning is what
// separates bad text from empty text.
constexpr std::uint64_t kSecond = Clock::kTicksPerSecond;
constexpr std::uint64_t kStamp = 638'400'000'000'000'000;
constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

// The label also becomes the end of the test's name, so it must be unique in its table and hold
// only letters, digits or underscores.
struct Elapsed {
    const char* label;
    std::uint64_t stamp;
    std::uint64_t now;
    std::uint64_t seconds;
};

// GoogleTest finds this by argument type and prints the label; without it a failure would show the
// struct's raw bytes.
void PrintTo(const Elapsed& c, std::ostream* os) {
    *os << c.label;
}

class TickStampElapsed : public ::testing::TestWithParam<Elapsed> {};

TEST_P(TickStampElapsed, CountsWholeSecondsAndNeverWraps) {
    EXPECT_EQ(ElapsedSeconds(GetParam().stamp, GetParam().now), GetParam().seconds);
}

// Left-over ticks are dropped: 95 * 60 + 59 is 5759 seconds, and the 5 extra ticks add nothing.
// With the clock one tick back, a plain unsigned subtraction would give kMax ticks instead of 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, TickStampElapsed,
    ::testing::Values(
        Elapsed{"Same", kStamp, kStamp, 0},
        Elapsed{"JustUnderASecond", kStamp, kStamp + kSecond - 1, 0},
        Elapsed{"NinetyFiveMinutesAndABit", kStamp, kStamp + (95 * 60 + 59) * kSecond + 5,
                95 * 60 + 59},
        Elapsed{"TenDays", kStamp, kStamp + 14'400ull * 60 * kSecond, 864'000},
        // A clock gone back behind the stamp: no time has passed, not 58 billion years.
        Elapsed{"ClockSetBackOneTick", kStamp, kStamp - 1, 0},
        Elapsed{"ClockSetBackAnHour", kStamp, kStamp - 3600 * kSecond, 0},
        Elapsed{"StampAtTheTopOfTheRange", kMax, 0, 0},
        Elapsed{"TheWholeRange", 0, kMax, kMax / kSecond}),
    [](const auto& info) { return std::string{info.param.label}; });

TEST(TickStamp, ElapsedDefaultsToTheGameClock) {
    Clock::Freeze(kStamp + 125 * kSecond);
    EXPECT_EQ(ElapsedSeconds(kStamp), 125u);
    // 125 seconds ahead less 200 puts the clock 75 seconds before the stamp, which counts as 0.
    Clock::AdvanceSeconds(-200);
    EXPECT_EQ(ElapsedSeconds(kStamp), 0u);
    Clock::Reset();
}

TEST(TickStamp, TextRoundTripsEveryStamp) {
    for (const std::uint64_t stamp : {std::uint64_t{0}, std::uint64_t{7}, kStamp, kMax}) {
        const std::string text = TickStampText(stamp);
        EXPECT_EQ(ParseTickStamp(text), stamp) << text;
    }
    // The round trip would pass with any format the two functions agree on; these literals pin it
    // to plain decimal digits.
    EXPECT_EQ(TickStampText(kStamp), "638400000000000000");
    EXPECT_EQ(TickStampText(kMax), "18446744073709551615");
}

// The text is a std::string because a C string would end at the embedded NUL of the last case.
struct BadText {
    const char* label;
    std::string text;
};

void PrintTo(const BadText& c, std::ostream* os) {
    *os << c.label;
}

class TickStampBadText : public ::testing::TestWithParam<BadText> {};

TEST_P(TickStampBadText, ParsesAsAbsentWithAWarning) {
    Debug::ClearCapture();
    EXPECT_EQ(ParseTickStamp(GetParam().text, "LastFuelAdded"), std::nullopt);
    const auto lines = Debug::CapturedLines();
    // Stops the test here if the count is wrong, since the lines below index the first entry.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_NE(lines[0].text.find("LastFuelAdded"), std::string::npos) << lines[0].text;
}

// TooBig is kMax plus one. EmbeddedNul is four characters, 1, 2, NUL and 3; its literal is split
// because "\03" would be read as one octal escape, and a parse stopping at the NUL would wrongly
// give 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, TickStampBadText,
    ::testing::Values(BadText{"Negative", "-1"}, BadText{"Plus", "+5"},
                      BadText{"LeadingSpace", " 5"}, BadText{"TrailingSpace", "5 "},
                      BadText{"Letters", "12a"}, BadText{"Hex", "0x10"}, BadText{"Fraction", "1.5"},
                      BadText{"Words", "yesterday"}, BadText{"TooBig", "18446744073709551616"},
                      BadText{"EmbeddedNul", std::string("12\0"
                                                         "3",
                                                         4)}),
    [](const auto& info) { return std::string{info.param.label}; });

TEST(TickStamp, LeadingZerosAreStillANumberAndEmptyIsSilentlyAbsent) {
    Debug::ClearCapture();
    EXPECT_EQ(ParseTickStamp("007"), 7u);
    EXPECT_EQ(ParseTickStamp(""), std::nullopt);
    EXPECT_TRUE(Debug::CapturedLines().empty());
}

}  // namespace
}  // namespace rd
