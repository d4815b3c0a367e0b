// DataSnapshot: a reply nested deeper than any tree of the game's is refused, not taken in to
// overflow the stack when it is written out again.
#include "platform/services/DataSnapshot.hpp"

#include <gtest/gtest.h>

#include <string>

namespace rd {
namespace {

std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(DataSnapshot, AReplyNestedTooDeepIsRefusedAndAShallowOneRead) {
    EXPECT_FALSE(DataSnapshot::FromJson(Nested(100'000)).has_value());
    EXPECT_FALSE(DataSnapshot::FromJson("{\"a\":" + Nested(100) + "}").has_value());
    const auto shallow =
        DataSnapshot::FromJson("{\"Users\":{\"u\":{\"CarSel\":" + Nested(8) + "}}}");
    ASSERT_TRUE(shallow.has_value());
    EXPECT_EQ(shallow->Child("Users").Child("u").Child("CarSel").ValueText(), Nested(8));
}

}  // namespace
}  // namespace rd
