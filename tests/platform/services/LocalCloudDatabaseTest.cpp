// LocalCloudDatabase: the tree kept in SQLite: writes and reads complete at the next poll,
// a write replaces the subtree, and the tree is there again after a restart.
#include "platform/services/cloud/backends/LocalCloudDatabase.hpp"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

#include "StoreTestSupport.hpp"
#include "platform/core/Debug.hpp"

namespace rd::test {
namespace {

// Exercises LocalCloudDatabase on folders made afresh for each test or case. Set and Get hand back
// tasks at once, and a single Poll settles the ones queued before it, so each result is looked at
// only after a Poll. Values are read back through the same instance or through a second one opened
// on the same folder. The last test goes behind the class and alters its table with SQLite
// directly.
TEST(LocalCloudDatabase, KeepsTheTreeAcrossARestart) {
    TempFolder folder("cloud");
    {
        // The inner scope destroys this instance before the next one opens the folder, so whatever
        // the second one finds can have come only from disk.
        LocalCloudDatabase database(folder.path());
        const auto a = database.Set({"Users", "u1", "CarSel"}, CloudValue{std::int32_t{4}});
        const auto b = database.Set({"Users", "u1", "CarName(0)"}, CloudValue{std::string{"F"}});
        const auto c = database.Set({"Users", "u2", "CurSpeed(0)"}, CloudValue{7.5f});
        EXPECT_FALSE(a->IsCompleted()) << "completes at the next poll";
        database.Poll();
        EXPECT_TRUE(a->IsCompletedSuccessfully() && b->IsCompletedSuccessfully() &&
                    c->IsCompletedSuccessfully());
    }
    LocalCloudDatabase database(folder.path());
    const auto node = database.Get({"Users", "u1"});
    const auto other = database.Get({"Users", "u2", "CurSpeed(0)"});
    // A path with nothing stored is not an error: the Get is answered with a snapshot whose Exists
    // is false.
    const auto nobody = database.Get({"Users", "u3"});
    database.Poll();
    ASSERT_TRUE(node->IsCompletedSuccessfully()) << node->Exception();
    EXPECT_EQ(node->Result().Child("CarSel").ValueText(), "4");
    EXPECT_EQ(node->Result().Child("CarName(0)").ValueText(), "F");
    EXPECT_FALSE(node->Result().Child("CurSpeed(0)").Exists()) << "u2's child is not u1's";
    // 7.5 is exact in binary, so the float comes back as the same short text.
    EXPECT_EQ(other->Result().ValueText(), "7.5");
    EXPECT_FALSE(nobody->Result().Exists());
}

// A path holds either a value or children. Writing 5 to u1 turns the node with A below it into a
// plain value, and writing 2 to u1/B turns that value back into a node.
TEST(LocalCloudDatabase, AWriteReplacesWhatLayBelowAndAbove) {
    TempFolder folder("cloud");
    LocalCloudDatabase database(folder.path());
    (void)database.Set({"Users", "u1", "A"}, CloudValue{std::int32_t{1}});
    (void)database.Set({"Users", "u1x", "A"}, CloudValue{std::int32_t{9}});
    // The name u1x begins with the text u1, so a write to u1 that cleared rows by bare text
    // prefix, instead of by whole path segments, would take this neighbour with it.
    database.Poll();
    (void)database.Set({"Users", "u1"}, CloudValue{std::int32_t{5}});  // the node becomes a value
    database.Poll();
    auto read = database.Get({"Users"});
    database.Poll();
    EXPECT_EQ(read->Result().Child("u1").ValueText(), "5");
    EXPECT_EQ(read->Result().Child("u1x").Child("A").ValueText(), "9") << "a neighbour stays";
    (void)database.Set({"Users", "u1", "B"}, CloudValue{std::int32_t{2}});  // and back to a node
    database.Poll();
    read = database.Get({"Users", "u1"});
    database.Poll();
    EXPECT_EQ(read->Result().Child("B").ValueText(), "2");
}

TEST(LocalCloudDatabase, AnUnopenableFileFailsEveryRequest) {
    TempFolder folder("cloud");
    // Making the database on a folder that does not exist neither throws nor reports anything
    // here. The failure reaches the caller through the task of each request, once polled.
    LocalCloudDatabase database(folder.path() / "missing" / "folder");
    const auto write = database.Set({"Users", "u1", "A"}, CloudValue{std::int32_t{1}});
    database.Poll();
    ASSERT_TRUE(write->IsFaulted());
    EXPECT_NE(write->Exception().find("cannot be opened"), std::string::npos);
}

// Rows no write of the game makes, put in by hand: each is skipped and named in one warning, and
// the rest of the player's tree still loads.
TEST(LocalCloudDatabase, ADamagedRowIsSkippedByNameAndTheRestLoads) {
    // The depth is the point: code that went one call deeper for each of the 100,000 segments
    // could run out of stack. The case with 100,000 nested brackets tests the same inside a value.
    const std::string deepPath = [] {
        std::string path = "Users/u1/Deep";
        for (int i = 0; i < 100'000; ++i)
            path += "/d";
        return path;
    }();
    // The member named is text the log must contain, normally the path of the bad row. A row with
    // a NULL path has none to give, so that case looks for the words used in its place.
    const struct {
        const char* what;
        std::string sql;
        std::string named;
    } cases[] = {
        {"a value with children", "INSERT INTO tree VALUES ('Users/u1/CarSel/Extra', '1')",
         "Users/u1/CarSel/Extra"},
        {"a NULL value", "INSERT INTO tree VALUES ('Users/u1/Nothing', NULL)", "Users/u1/Nothing"},
        {"a NULL path", "INSERT INTO tree VALUES (NULL, '3')", "without a path"},
        {"text that is not JSON", "INSERT INTO tree VALUES ('Users/u1/Torn', '{\"a\":')",
         "Users/u1/Torn"},
        {"a value nested deep",
         "INSERT INTO tree VALUES ('Users/u1/Nest', '" + std::string(100'000, '[') +
             std::string(100'000, ']') + "')",
         "Users/u1/Nest"},
        {"a path nested deep", "INSERT INTO tree VALUES ('" + deepPath + "', '1')",
         "Users/u1/Deep/d"},
        {"a value with children, bytes not UTF-8 in the name",
         "INSERT INTO tree VALUES ('Users/u1/CarSel/\xff\xfe', '1');"
         "INSERT INTO tree VALUES ('Users/u1/\xff', '2')",
         "Users/u1/CarSel/"},
    };
    for (const auto& damaged : cases) {
        SCOPED_TRACE(damaged.what);
        TempFolder folder("cloud");
        {
            // The class itself makes the table and two sound rows, and is destroyed before SQLite
            // opens the file by hand.
            LocalCloudDatabase database(folder.path());
            (void)database.Set({"Users", "u1", "CarSel"}, CloudValue{std::int32_t{4}});
            (void)database.Set({"Users", "u1", "CarName(0)"}, CloudValue{std::string{"F"}});
            database.Poll();
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder.path() / "cloud.sqlite3").c_str(), &db), SQLITE_OK);
        // The table as an older or damaged file may have it: without the NOT NULL.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE t2 (path TEXT PRIMARY KEY, value TEXT);"
                               "INSERT INTO t2 SELECT * FROM tree; DROP TABLE tree;"
                               "ALTER TABLE t2 RENAME TO tree",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // SQLite accepts NULL in a TEXT primary key unless NOT NULL is declared, so after the
        // rebuild above even the row without a path goes in.
        ASSERT_EQ(sqlite3_exec(db, damaged.sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);

        // Cleared once the damage is done, so a warning found below was logged by this load and
        // not by an earlier case.
        Debug::ClearCapture();
        LocalCloudDatabase database(folder.path());
        const auto read = database.Get({"Users", "u1"});
        // An empty path reads from the root: the damage must not fail a read of the whole tree
        // either.
        const auto whole = database.Get({});
        database.Poll();
        ASSERT_TRUE(read->IsCompletedSuccessfully()) << read->Exception();
        // Where a row lies below CarSel, the value 4 wins and the row beneath it is the one
        // dropped.
        EXPECT_EQ(read->Result().Child("CarSel").ValueText(), "4");
        EXPECT_EQ(read->Result().Child("CarName(0)").ValueText(), "F");
        EXPECT_TRUE(whole->IsCompletedSuccessfully());
        EXPECT_TRUE(Debug::Captured(damaged.named));
        // The last case inserts two rows, yet the count must still be 1: the row below the value
        // CarSel is skipped, while a name that is not UTF-8 is not damage in itself.
        EXPECT_TRUE(Debug::Captured("skipped 1 damaged value in"));
    }
}

}  // namespace
}  // namespace rd::test
