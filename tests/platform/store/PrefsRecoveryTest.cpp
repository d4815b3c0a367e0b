// PlayerPrefs recovery: damaged files moved aside, unwritable folders, a full disk, a second copy.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <string>

#include "ChildProcess.hpp"
#include "StoreTestSupport.hpp"
#include "platform/clock/Clock.hpp"
#include "platform/store/PlayerPrefs.hpp"

namespace rd::test {
namespace {

// Puts PlayerPrefs in front of files and folders it cannot use and checks what it logs, keeps and
// writes. The two parameterized suites prepare a bad prefs.sqlite3, open the store over it,
// compare the file moved aside byte for byte and reopen to prove the replacement works. Further
// tests block writing, change values in memory and then lift the block. PlayerPrefs is one static
// store for the whole process, so a test closes it before editing the file's bytes, and the clock
// is frozen at this value because the moved file's name ends in it.
constexpr std::uint64_t kStamp = 638'500'000'000'000'000;

// Goes round PlayerPrefs with its own connection. sqlite3_open creates a missing file, so this can
// also make a database from nothing, and sqlite3_exec runs each statement of a semicolon-separated
// list. A failed ASSERT leaves only this helper, not the calling test.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Leaves a closed store holding Key0 up to Key(keys - 1), each with 100 letters v. Closing
// matters, since callers go on to read and overwrite the file's bytes.
void FillStore(const fs::path& folder, int keys) {
    ASSERT_TRUE(PlayerPrefs::Open(folder));
    for (int i = 0; i < keys; ++i)
        PlayerPrefs::SetString("Key" + std::to_string(i), std::string(100, 'v'));
    PlayerPrefs::Close();
}

struct BadFile {
    const char* label;
    std::function<void(const fs::path& folder)> make;
};

void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.label;
}

class PrefsBadFile : public StoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(PrefsBadFile, IsMovedAsideWithOneErrorAndAFreshStoreTakesOver) {
    GetParam().make(folder.path());
    const std::string original = ReadBytes(folder.file());
    // An ASSERT that fails inside make only leaves the lambda, so this catches a case that wrote
    // nothing. An empty file would also be taken for a fresh store and log no error.
    ASSERT_FALSE(original.empty());
    Clock::Freeze(kStamp);
    Debug::ClearCapture();

    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    EXPECT_TRUE(PlayerPrefs::IsWritingToFile());
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_TRUE(Debug::Captured("moved it aside as prefs.sqlite3.corrupt-638500000000000000"));
    const fs::path aside = folder.path() / "prefs.sqlite3.corrupt-638500000000000000";
    EXPECT_TRUE(ReadBytes(aside) == original) << "the file moved aside was changed";
    EXPECT_FALSE(PlayerPrefs::HasKey("Key0"));

    PlayerPrefs::SetInt("Coins", 5);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 5);
    EXPECT_EQ(ErrorLines(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsBadFile,
    ::testing::Values(BadFile{"NotADatabase",
                              [](const fs::path& folder) {
                                  std::string text;
                                  for (int i = 0; i < 100; ++i)
                                      text += "this is not a database, only text\n";
                                  WriteBytes(folder / "prefs.sqlite3", text);
                              }},
                      BadFile{"DamagedPages",
                              [](const fs::path& folder) {
                                  FillStore(folder, 1000);
                                  std::string bytes = ReadBytes(folder / "prefs.sqlite3");
                                  ASSERT_GT(bytes.size(), 3 * 4096u);
                                  // With 4096-byte pages, the first page keeps the header and the
                                  // schema, so the file still looks like a database while its rows
                                  // are gone. The XOR gives varied bytes instead of zeros: 0xA5 at
                                  // offset 4096, 0xBA at 4097.
                                  for (std::size_t i = 4096; i < bytes.size();
                                       ++i)  // every page after the first
                                      bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
                                  WriteBytes(folder / "prefs.sqlite3", bytes);
                              }},
                      BadFile{"AHeaderThisBuildCannotRead",
                              [](const fs::path& folder) {
                                  FillStore(folder, 3);
                                  std::string bytes = ReadBytes(folder / "prefs.sqlite3");
                                  // The field is a four-byte big-endian number at offset 44, so
                                  // offset 47 is its low byte and the value becomes 9.
                                  bytes[47] = 9;  // the schema format number: 1 to 4 exist
                                  WriteBytes(folder / "prefs.sqlite3", bytes);
                              }},
                      BadFile{"UnknownSchemaVersion",
                              [](const fs::path& folder) {
                                  FillStore(folder, 3);
                                  // The table and its rows stay intact; the version number alone
                                  // must be enough to have the file set aside, with no rows
                                  // carried over.
                                  RunSql(folder / "prefs.sqlite3", "PRAGMA user_version = 7");
                              }},
                      BadFile{"AnotherProgramsDatabase",
                              [](const fs::path& folder) {
                                  // user_version is left at SQLite's default of 0, and the Key0
                                  // row is there to show up in HasKey if foreign data were taken
                                  // in.
                                  RunSql(folder / "prefs.sqlite3",
                                         "CREATE TABLE scores (name TEXT, points INTEGER);"
                                         "INSERT INTO scores VALUES ('Key0', 1)");
                              }},
                      BadFile{"OurVersionWithoutTheTable",
                              [](const fs::path& folder) {
                                  RunSql(folder / "prefs.sqlite3",
                                         "CREATE TABLE other (x); PRAGMA user_version = 1");
                              }}),
    [](const auto& info) { return std::string{info.param.label}; });

std::string Check(const fs::path& file, const char* pragma) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        // Finalizing comes before closing, since sqlite3_close refuses while a statement is alive;
        // a null statement after a failed prepare is harmless.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return verdict;
}

struct Damage {
    const char* label;
    // Damages the store file's bytes, which FillStore filled with keys Key0 to Key999.
    std::function<void(std::string& bytes)> apply;
    int fewestKept;  // of the 1000 entries
    int mostKept;
    friend void PrintTo(const Damage& damage, std::ostream* os) { *os << damage.label; }
};

class PrefsDamagedStore : public StoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(PrefsDamagedStore, KeepsEveryReadableRowInAFreshStoreAndTheDamagedFileAside) {
    FillStore(folder.path(), 1000);
    std::string bytes = ReadBytes(folder.file());
    ASSERT_GT(bytes.size(), 20 * 4096u);
    GetParam().apply(bytes);
    WriteBytes(folder.file(), bytes);
    Clock::Freeze(kStamp);
    Debug::ClearCapture();

    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    EXPECT_EQ(ErrorLines(), 1);
    const std::string aside = "prefs.sqlite3.corrupt-638500000000000000";
    EXPECT_TRUE(Debug::Captured(folder.file().string() + " was damaged")) << "names the store";
    EXPECT_TRUE(Debug::Captured("moved the damaged file aside as " + aside)) << "and the copy";
    EXPECT_TRUE(ReadBytes(folder.path() / aside) == bytes) << "the damaged file is kept as it was";
    const auto entries = PlayerPrefs::Entries();
    EXPECT_GE(static_cast<int>(entries.size()), GetParam().fewestKept);
    EXPECT_LE(static_cast<int>(entries.size()), GetParam().mostKept);
    // A salvaged row must be whole: a cut-off or garbled value fails here even when the count is
    // within bounds.
    for (const auto& [key, value] : entries) {
        const auto* text = std::get_if<std::string>(&value);
        EXPECT_TRUE(key.starts_with("Key") && text && *text == std::string(100, 'v')) << key;
    }

    PlayerPrefs::SetInt("Coins", 5);
    Reopen();
    EXPECT_EQ(ErrorLines(), 1) << "the fresh store is sound";
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 5);
    EXPECT_EQ(PlayerPrefs::Entries().size(), entries.size() + 1);
    PlayerPrefs::Close();
    EXPECT_EQ(Check(folder.file(), "PRAGMA integrity_check"), "ok");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsDamagedStore,
    ::testing::Values(Damage{"APageInTheMiddleOverwritten",
                             [](std::string& bytes) {
                                 // Page indexes count from 0: a file of 40 pages gives 20, bytes
                                 // 81920 to 86015. At most 40 values of 100 bytes fit in a page,
                                 // so losing one leaf page leaves more than 900 entries, while the
                                 // upper bound of 999 demands that something was lost.
                                 const std::size_t page = bytes.size() / 4096 / 2;
                                 for (std::size_t i = page * 4096; i < (page + 1) * 4096; ++i)
                                     bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
                             },
                             900, 999},
                      Damage{"TwoKeysSwappedOutOfOrder",
                             [](std::string& bytes) {
                                 // Same length, so every page still parses.
                                 // The key, then the type code 2 (text) of its row.
                                 const auto a = bytes.find("Key100\x02");
                                 const auto b = bytes.find("Key900\x02");
                                 ASSERT_NE(a, std::string::npos);
                                 ASSERT_NE(b, std::string::npos);
                                 // Moves only the six key characters; the type code after them
                                 // stays. Both keys still exist once each, now out of sort order,
                                 // so all 1000 entries must survive.
                                 std::swap_ranges(bytes.begin() + static_cast<long>(a),
                                                  bytes.begin() + static_cast<long>(a) + 6,
                                                  bytes.begin() + static_cast<long>(b));
                             },
                             1000, 1000},
                      // The header's write version says no program of this format may write it:
                      // every row reads, but the store could never save again.
                      Damage{"TheHeadersWriteVersionRaised",
                             [](std::string& bytes) { bytes[18] = 3; }, 1000, 1000}),
    [](const auto& info) { return std::string{info.param.label}; });

TEST_F(StoreTest, AnEmptyFileIsAFreshStoreNotADamagedOne) {
    WriteBytes(folder.file(), "");
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    PlayerPrefs::SetInt("Coins", 5);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 5);
    EXPECT_EQ(ErrorLines(), 0);
}

// Folder permissions do not stop root, so as root the test runs as the unprivileged "nobody"
// (effective ids only, given back at the end).
class AsOrdinaryUser {
  public:
    explicit AsOrdinaryUser(const fs::path& folder) {
        if (::geteuid() != 0) return;
        constexpr uid_t kNobody = 65534;
        // Ownership is handed over while still root, so that the switched user can write the files
        // and chmod the folder during the test.
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            EXPECT_EQ(::chown(entry.path().c_str(), kNobody, kNobody), 0);
        EXPECT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
        // The group goes first: once the user id is no longer 0, the process may not change its
        // group.
        switched_ = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
        EXPECT_TRUE(switched_);
    }
    ~AsOrdinaryUser() {
        if (!switched_) return;
        // The reverse order: user id 0 must be back before the group can be changed. It can return
        // because only the effective id was given up.
        EXPECT_EQ(::seteuid(0), 0);
        EXPECT_EQ(::setegid(0), 0);
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

  private:
    bool switched_ = false;
};

TEST_F(StoreTest, AReadOnlyFolderShowsTheSavedValuesAndWritesOnceItCan) {
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    PlayerPrefs::SetInt("Coins", 5);
    PlayerPrefs::SetString("Name", "Ada");
    PlayerPrefs::Close();
    {
        AsOrdinaryUser user(folder.path());
        // Read and search without write: the file can be opened, but SQLite cannot create a
        // journal beside it.
        ASSERT_EQ(::chmod(folder.path().c_str(), 0500), 0);
        Debug::ClearCapture();

        EXPECT_FALSE(PlayerPrefs::Open(folder.path()));
        EXPECT_FALSE(PlayerPrefs::IsWritingToFile());
        EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 5);  // the player still sees their progress
        EXPECT_EQ(ErrorLines(), 1);
        PlayerPrefs::SetInt("Coins", 9);
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_EQ(ErrorLines(), 1);  // once, not at every try
        EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 9);

        ASSERT_EQ(::chmod(folder.path().c_str(), 0700), 0);
        // Save tries the file again by itself; no new Open is needed once the folder is writable.
        EXPECT_TRUE(PlayerPrefs::Save());
        EXPECT_TRUE(PlayerPrefs::IsWritingToFile());
        PlayerPrefs::Close();
    }
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 9);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "Ada");
    EXPECT_EQ(ErrorLines(), 1);
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos);
}

TEST_F(StoreTest, AFolderThatCannotBeCreatedKeepsValuesInMemoryUntilItExists) {
    // A plain file in the path's place stops directory creation even for root, so this test needs
    // no change of user.
    const fs::path blocker = folder.path() / "blocked";
    const fs::path data = blocker / "rescue-drive";
    WriteBytes(blocker, "a file where the folder should be");

    EXPECT_FALSE(PlayerPrefs::Open(data));
    EXPECT_EQ(ErrorLines(), 1);
    PlayerPrefs::SetInt("Coins", 7);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 7);

    fs::remove(blocker);
    fs::create_directories(data);
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(data));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 7);
}

// A file-size limit makes the writes fail the way a full disk does.
TEST_F(StoreTest, AFullDiskKeepsChangesInMemoryAndTheLastGoodWrite) {
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    PlayerPrefs::SetInt("Small", 1);
    ASSERT_TRUE(PlayerPrefs::Save());

    // By default this signal ends the process; ignored, it lets the oversized write fail with an
    // error.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit roomy{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &roomy), 0);
    rlimit tight = roomy;
    // Only the soft limit drops, because an unprivileged process could not raise the hard limit
    // again. 64 KiB is an eighth of the 512 KiB value.
    tight.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    const std::string big(512 * 1024, 'b');
    PlayerPrefs::SetString("Big", big);
    PlayerPrefs::SetInt("Small", 2);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &roomy), 0);

    EXPECT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("Big"), big);
    EXPECT_EQ(PlayerPrefs::GetInt("Small"), 2);
}

TEST_F(StoreTest, ASecondRunningCopyNeverWritesTheStoreItCouldNotRead) {
    const fs::path data = folder.path();
    // The fork comes before this process opens the store, so no SQLite connection is carried into
    // the child.
    ChildProcess other([&](ChildProcess& self) {
        const bool opened = PlayerPrefs::Open(data);
        PlayerPrefs::SetInt("FromOther", 1);
        // Reported after saving, so a 1 reaching the parent's NextReport means the file is held
        // and FromOther is in it.
        self.Report(opened && PlayerPrefs::Save() ? 1 : 0);
        ::pause();  // holds the store until killed
    });
    ASSERT_TRUE(other.started());
    ASSERT_EQ(other.NextReport(), std::optional<std::uint64_t>{1});

    EXPECT_FALSE(PlayerPrefs::Open(data));
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_TRUE(Debug::Captured("in use by another running copy"));
    PlayerPrefs::SetInt("Mine", 2);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(ErrorLines(), 1);

    // The other copy is gone, but what this one holds was never read from the file.
    other.Kill();
    // Kill has waited for the child to end, so it no longer holds the file. Unlike the read-only
    // case, Save must still refuse, or it would write over values this process has never seen.
    EXPECT_FALSE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(data));
    EXPECT_EQ(PlayerPrefs::GetInt("FromOther"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("Mine"));
}

}  // namespace
}  // namespace rd::test
