// LocalCloudDatabase: the tree kept in SQLite: writes and reads complete at the next poll,
// a write replaces the subtree, and the tree is there again after a restart.
#include "platform/services/backends/LocalCloudDatabase.hpp"

#include <gtest/gtest.h>

#include "StoreTestSupport.hpp"

namespace rd::test {
namespace {

// Exercises the database through Set, Get and Poll on a fresh temporary folder. Set and Get hand
// back a task at once, and its outcome is looked at only after the next Poll. One test closes a
// database and opens a second on the same folder, so the second can know only what reached the
// disk. The others follow how a write changes the paths above, below and beside it, and how a file
// that cannot be opened shows up as a faulted task.
TEST(LocalCloudDatabase, KeepsTheTreeAcrossARestart) {
    TempFolder folder("cloud");
    {
        LocalCloudDatabase database(folder.path());
        const auto a = database.Set({"Users", "u1", "CarSel"}, CloudValue{std::int32_t{4}});
        const auto b = database.Set({"Users", "u1", "CarName(0)"}, CloudValue{std::string{"F"}});
        const auto c = database.Set({"Users", "u2", "CurSpeed(0)"}, CloudValue{7.5f});
        EXPECT_FALSE(a->IsCompleted()) << "completes at the next poll";
        database.Poll();
        EXPECT_TRUE(a->IsCompletedSuccessfully() && b->IsCompletedSuccessfully() &&
                    c->IsCompletedSuccessfully());
    }
    // The first database went out of scope at the brace above, so its file is closed before this
    // one opens it.
    LocalCloudDatabase database(folder.path());
    const auto node = database.Get({"Users", "u1"});
    const auto other = database.Get({"Users", "u2", "CurSpeed(0)"});
    const auto nobody = database.Get({"Users", "u3"});
    database.Poll();
    ASSERT_TRUE(node->IsCompletedSuccessfully()) << node->Exception();
    EXPECT_EQ(node->Result().Child("CarSel").ValueText(), "4");
    EXPECT_EQ(node->Result().Child("CarName(0)").ValueText(), "F");
    EXPECT_FALSE(node->Result().Child("CurSpeed(0)").Exists()) << "u2's child is not u1's";
    EXPECT_EQ(other->Result().ValueText(), "7.5");
    EXPECT_FALSE(nobody->Result().Exists());
}

TEST(LocalCloudDatabase, AWriteReplacesWhatLayBelowAndAbove) {
    TempFolder folder("cloud");
    LocalCloudDatabase database(folder.path());
    (void)database.Set({"Users", "u1", "A"}, CloudValue{std::int32_t{1}});
    (void)database.Set({"Users", "u1x", "A"}, CloudValue{std::int32_t{9}});
    database.Poll();
    (void)database.Set({"Users", "u1"}, CloudValue{std::int32_t{5}});  // the node becomes a value
    database.Poll();
    auto read = database.Get({"Users"});
    database.Poll();
    EXPECT_EQ(read->Result().Child("u1").ValueText(), "5");
    // "u1x" begins with the text "u1", so clearing the old subtree of u1 by a bare text prefix
    // would delete this 9 as well.
    EXPECT_EQ(read->Result().Child("u1x").Child("A").ValueText(), "9") << "a neighbour stays";
    (void)database.Set({"Users", "u1", "B"}, CloudValue{std::int32_t{2}});  // and back to a node
    database.Poll();
    read = database.Get({"Users", "u1"});
    database.Poll();
    // u1 held the value 5 a moment ago. Writing B below it has to remove that value, since a node
    // cannot be both a value and a parent.
    EXPECT_EQ(read->Result().Child("B").ValueText(), "2");
}

TEST(LocalCloudDatabase, AnUnopenableFileFailsEveryRequest) {
    TempFolder folder("cloud");
    LocalCloudDatabase database(folder.path() / "missing" / "folder");
    const auto write = database.Set({"Users", "u1", "A"}, CloudValue{std::int32_t{1}});
    // Neither the constructor nor Set reports the failure here; it arrives through the task like
    // that of any other request.
    database.Poll();
    ASSERT_TRUE(write->IsFaulted());
    EXPECT_NE(write->Exception().find("cannot be opened"), std::string::npos);
}

}  // namespace
}  // namespace rd::test
