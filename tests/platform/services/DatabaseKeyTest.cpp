// DatabaseKey: which keys are one level of the tree, and their form in an address.
#include "platform/services/cloud/DatabaseKey.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace rd {
namespace {

// The reason is printed when a case fails, since several keys would be unreadable in a report.
struct KeyCase {
    std::string key;
    bool valid;
    const char* why;
};

TEST(DatabaseKey, FollowsTheDatabasesKeyRules) {
    // The limit is tested from both sides, at 768 and 769 bytes. The key with a NUL passes its
    // length, because a plain literal would end at the NUL and arrive as "a". The bytes c2 85 are
    // well-formed UTF-8, so that key is refused for the character itself, unlike the one with ff.
    const KeyCase cases[] = {
        {"uid-7", true, "letters, digits and a dash"},
        {"Kim Ödön", true, "spaces and UTF-8"},
        {"CityLevelMissionCompleted(3)(9)(2)", true, "parentheses"},
        {std::string(768, 'a'), true, "the longest key"},
        {"", false, "empty"},
        {std::string(769, 'a'), false, "one byte too long"},
        {"a.b", false, "a dot"},
        {"a$b", false, "a dollar"},
        {"a#b", false, "a hash"},
        {"a[b", false, "an opening bracket"},
        {"a]b", false, "a closing bracket"},
        {"a/b", false, "a slash: two levels"},
        {"..", false, "the parent"},
        {"a\nb", false, "a control character"},
        {std::string("a\0b", 3), false, "a NUL"},
        {"a\x7f", false, "DEL"},
        {"a\xc2\x85", false, "a C1 control character"},
        {"a\xff", false, "not UTF-8"},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(IsValidDatabaseKey(c.key), c.valid) << c.why;
}

// Encoding goes byte by byte with upper-case hex, so the two bytes of Ö become two escapes. The
// percent sign is escaped as well, otherwise decoding could not give the key back.
TEST(DatabaseKey, PercentEncodingKeepsOnlyUnreservedBytes) {
    EXPECT_EQ(PercentEncode("uid-7_a~Z"), "uid-7_a~Z");
    EXPECT_EQ(PercentEncode("a b%(c)"), "a%20b%25%28c%29");
    EXPECT_EQ(PercentEncode("Ö"), "%C3%96");
    EXPECT_EQ(PercentEncode("a?b&c=d"), "a%3Fb%26c%3Dd");
}

// The layout's children have parentheses; a server that stores what it is sent would keep
// "CarName%280%29" as the child's name.
TEST(DatabaseKey, APathSegmentKeepsParenthesesAndEncodesTheRest) {
    // The third key is the one used above for PercentEncode: here its parentheses stay, while the
    // space and the percent sign are still escaped.
    const std::pair<std::string, std::string> cases[] = {
        {"CityLevelMissionCompleted(3)(9)(2)", "CityLevelMissionCompleted(3)(9)(2)"},
        {"CarName(0)", "CarName(0)"},
        {"a b%(c)", "a%20b%25(c)"},
        {"a?b&c=d+e", "a%3Fb%26c%3Dd%2Be"},
        {"\xc3\x96", "%C3%96"},
    };
    for (const auto& [key, segment] : cases) {
        // Starts with text in it, to show that the segment is appended and what was there is kept.
        std::string url = "db/";
        AppendPathSegment(url, key);
        EXPECT_EQ(url, "db/" + segment) << key;
    }
}

}  // namespace
}  // namespace rd
