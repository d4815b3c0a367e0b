// DataSnapshot: reading a parsed tree, refusing one nested deeper than any of the game's, and
// handing the tree to its disposal only when the last snapshot into it goes.
#include "platform/services/cloud/DataSnapshot.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace rd {
namespace {

TEST(DataSnapshot, ReadsChildrenAsText) {
    const auto root =
        DataSnapshot::FromJson(R"json({"CarSel":3,"CurSpeed(0)":4.5,"IsOn":true})json");
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->HasChildren());
    EXPECT_EQ(root->Child("CarSel").ValueText(), "3");
    EXPECT_EQ(root->Child("CurSpeed(0)").ValueText(), "4.5");
    EXPECT_EQ(root->Child("IsOn").ValueText(), "True");
    EXPECT_FALSE(root->Child("Missing").Exists());
    EXPECT_FALSE(DataSnapshot::FromJson("null")->Exists());
    EXPECT_FALSE(DataSnapshot::FromJson("{not json"));
}

std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// Such a tree would overflow the stack when written out again as text.
TEST(DataSnapshot, AReplyNestedTooDeepIsRefusedAndAShallowOneRead) {
    EXPECT_FALSE(DataSnapshot::FromJson(Nested(100'000)).has_value());
    EXPECT_FALSE(DataSnapshot::FromJson("{\"a\":" + Nested(100) + "}").has_value());
    const auto shallow =
        DataSnapshot::FromJson("{\"Users\":{\"u\":{\"CarSel\":" + Nested(8) + "}}}");
    ASSERT_TRUE(shallow.has_value());
    EXPECT_EQ(shallow->Child("Users").Child("u").Child("CarSel").ValueText(), Nested(8));
}

// A service hands the tree of a large read to a thread of its own: it must not go while a
// child snapshot still reads it, and must go exactly once.
TEST(DataSnapshot, TheTreeGoesToItsDisposalWhenTheLastSnapshotGoes) {
    std::vector<std::function<void()>> handed;
    auto root = DataSnapshot::FromJson(
        R"json({"CarName(0)":"Fire Truck 01"})json",
        [&](std::function<void()> free) { handed.push_back(std::move(free)); });
    ASSERT_TRUE(root);
    DataSnapshot child = root->Child("CarName(0)");
    root.reset();
    EXPECT_TRUE(handed.empty()) << "a child still reads the tree";
    EXPECT_EQ(child.ValueText(), "Fire Truck 01");
    child = DataSnapshot{};
    ASSERT_EQ(handed.size(), 1u);
    handed.front()();  // frees it, as the disposal's thread would
}

}  // namespace
}  // namespace rd
