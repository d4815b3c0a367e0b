// RenderScale's text: what the command line reads and what the log writes.
#include "platform/render/RenderScale.hpp"

#include <gtest/gtest.h>

namespace rd {
namespace {

// Checks that a render scale survives being written and read back, and that only "auto" and plain
// numbers from 0.5 to 1 are read.
TEST(RenderScale, ReadsAutoAndNumbersFromHalfToOne) {
    EXPECT_EQ(ParseRenderScale("auto"), RenderScaleChoice::Auto());
    for (const auto& [text, scale] : {std::pair{"0.5", 0.5f}, std::pair{"0.75", 0.75f},
                                      std::pair{"1", 1.0f}, std::pair{"0.6", 0.6f}}) {
        // Must stop the test on failure, because the next check dereferences the parsed value.
        ASSERT_EQ(ParseRenderScale(text), RenderScaleChoice::Fixed(scale)) << text;
        EXPECT_EQ(ParseRenderScale(RenderScaleText(*ParseRenderScale(text))),
                  RenderScaleChoice::Fixed(scale))
            << "read back";
    }
    EXPECT_EQ(RenderScaleText(RenderScaleChoice::Fixed(0.75f)), "0.75");
    EXPECT_EQ(RenderScaleText(RenderScaleChoice::Auto()), "auto");
}

TEST(RenderScale, RefusesEverythingElse) {
    // Values just outside the range, signs, stray spaces or letters, other notations and a
    // different case all give no value.
    for (const char* text : {"", "0.49", "1.01", "0", "-0.75", "2", "nan", "inf", "-inf", "Auto",
                             "0.75x", " 0.75", "0.75 ", "+0.75", "0,75", "75%", "0x1", "auto\n"}) {
        EXPECT_FALSE(ParseRenderScale(text)) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace rd
