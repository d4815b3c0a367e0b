// JsonLine: numbers read back bit-exact, texts read back byte-exact, and the line is JSON.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "app/replay/JsonLine.hpp"

namespace rd::test {
namespace {

// Writes values with JsonLine and reads them back through strtof or the nlohmann parser, so that
// the output is judged by independent code. Numbers must return exactly, texts byte for byte, and
// nested objects and arrays must come out as valid JSON.
TEST(JsonLine, FloatsReadBackAsTheSameFloat) {
    const float cases[] = {0.1f,    1.0f / 3, 4979.6f, -0.0f,       FLT_MIN,
                           FLT_MAX, 1e-45f,   0.45f,   16777217.0f, 0.016666668f};
    for (const float value : cases) {
        JsonLine line;
        line.Value(value);
        const float back = std::strtof(std::string{line.text()}.c_str(), nullptr);
        // Bits are compared because -0.0f equals 0.0f under ==, and a lost sign would go
        // unnoticed.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(value))
            << line.text();
    }
    JsonLine shortest;
    shortest.Value(0.1f);
    EXPECT_EQ(shortest.text(), "0.1") << "the shortest form, not the double's digits";
}

// JSON has no spelling for infinity or NaN, so null takes their place and the line still parses.
TEST(JsonLine, DoublesReadBackExactlyAndNonFiniteValuesBecomeNull) {
    JsonLine line;
    line.BeginArray()
        .Value(1.0 / 60)
        .Value(std::numeric_limits<float>::infinity())
        .Value(std::nan(""))
        .EndArray();
    const auto parsed = nlohmann::json::parse(line.text());
    EXPECT_EQ(parsed[0].get<double>(), 1.0 / 60);
    EXPECT_TRUE(parsed[1].is_null());
    EXPECT_TRUE(parsed[2].is_null());
}

TEST(JsonLine, NestedMembersAndEscapedTextsParseBack) {
    const std::string tricky = "a \"quote\", a \\ and\na newline\t\x01 and \xF0\x9F\x9A\x92";
    JsonLine line;
    line.BeginObject();
    line.Key("text").Value(tricky);
    line.Key("list").BeginArray().Value(1).Value(true).Null().BeginObject().EndObject();
    line.EndArray();
    // This number is above 2^53, where doubles of its size are 128 apart. Passing it through a
    // double on either side would change its last digits.
    line.Key("big").Value(std::uint64_t{639335936391663747});
    // Raw text goes in unquoted, so it parses as a nested object whose "x" can be read below, not
    // as a string.
    line.Key("raw").Raw("{\"x\":1}");
    line.EndObject();
    const auto parsed = nlohmann::json::parse(line.text(), nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << line.text();
    EXPECT_EQ(parsed["text"].get<std::string>(), tricky);
    EXPECT_EQ(parsed["list"].dump(), "[1,true,null,{}]");
    EXPECT_EQ(parsed["big"].get<std::uint64_t>(), 639335936391663747u);
    EXPECT_EQ(parsed["raw"]["x"], 1);
}

}  // namespace
}  // namespace rd::test
