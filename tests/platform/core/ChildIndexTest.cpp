// ChildIndexTest: the builders' check of a child-order contract names a misplaced object once
// and stays quiet about one in its place.
#include "platform/core/ChildIndex.hpp"

#include "EngineFixture.hpp"
#include "platform/core/Debug.hpp"

namespace rd::test {
namespace {

using ChildIndex = EngineFixture;

TEST_F(ChildIndex, AMisplacedChildIsLoggedByNameAndOneInPlaceIsNot) {
    LoadScene([] {
        GameObject* panel = GameObject::Create("Panel");
        GameObject* first = GameObject::Create("First", panel->transform());
        GameObject* second = GameObject::Create("Second", panel->transform());
        Debug::ClearCapture();
        EXPECT_TRUE(ExpectChildIndex(first, 0));
        EXPECT_TRUE(ExpectChildIndex(second, 1));
        EXPECT_TRUE(ExpectChildIndex(nullptr, 3)) << "nothing to check";
        EXPECT_TRUE(Debug::CapturedLines().empty());
        EXPECT_FALSE(ExpectChildIndex(second, 0));
        EXPECT_TRUE(Debug::Captured("Second is child 1 of its parent, not 0"));
        EXPECT_EQ(Debug::CapturedLines().size(), 1u);
    });
}

}  // namespace
}  // namespace rd::test
