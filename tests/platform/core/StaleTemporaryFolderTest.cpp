// RemoveStaleTemporaryFolders: the folders of killed replays go at the next start; a running
// copy's, one just made, a link and anything not named as ours stay.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/DataFolder.hpp"
#include "platform/core/DataFolderLock.hpp"

namespace rd {
namespace {

namespace fs = std::filesystem;

// The system's temporary folder moved into one of the test's own.
class StaleTemporaryFolders : public ::testing::Test {
  protected:
    fs::path temporary;
    void SetUp() override {
        temporary =
            fs::path(::testing::TempDir()) / ("stale-folders-" + std::to_string(::getpid()));
        fs::remove_all(temporary);
        fs::create_directories(temporary);
        ::setenv("TMPDIR", temporary.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("TMPDIR");
        fs::remove_all(temporary);
    }
    fs::path Make(const std::string& name, bool old, bool locked = true) {
        const fs::path folder = temporary / name;
        fs::create_directories(folder);
        std::ofstream(folder / "prefs.sqlite3") << "a replay's store";
        if (locked) std::ofstream(folder / DataFolderLock::kFileName);  // the lock once taken
        if (old) {
            fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(1));
        }
        return folder;
    }
};

TEST_F(StaleTemporaryFolders, OnlyThoseOfProcessesThatAreGoneAreRemoved) {
    const fs::path killed = Make("rescue-drive-a1B2c3", true);
    const fs::path running = Make("rescue-drive-d4E5f6", true);
    const DataFolderLock held(running);  // as the copy replaying in it holds it
    ASSERT_EQ(held.outcome(), DataFolderLock::Outcome::Locked);
    const fs::path fresh = Make("rescue-drive-g7H8i9", false);
    const fs::path other = Make("rescue-drive-notes", true);
    const fs::path unlocked = Make("rescue-drive-m3N4o5", true, false);
    const fs::path outside = Make("players-things", true);
    fs::create_symlink(outside, temporary / "rescue-drive-j0K1l2");

    RemoveStaleTemporaryFolders();
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(running / "prefs.sqlite3"));
    EXPECT_TRUE(fs::exists(fresh / "prefs.sqlite3")) << "it may be locked a moment later";
    EXPECT_TRUE(fs::exists(other / "prefs.sqlite3")) << "not a name the game makes";
    EXPECT_TRUE(fs::exists(unlocked / "prefs.sqlite3")) << "never a replay's: no copy locked it";
    EXPECT_TRUE(fs::exists(outside / "prefs.sqlite3")) << "a link is never followed";
}

}  // namespace
}  // namespace rd
