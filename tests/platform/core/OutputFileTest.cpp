// OutputFile: the target holds its old bytes or the whole new file, and a failed write is named.
#include "platform/core/OutputFile.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

namespace rd {
namespace {

namespace fs = std::filesystem;

// Runs OutputFile against real files: Create opens a writer for a path, Write and Flush feed it,
// and Commit makes the new bytes appear at the target. The fixture gives each test a fresh folder
// holding one file with the text "old", so a test can read the target back and count the folder's
// entries to see that nothing was left beside it. Failures are provoked with a file-size limit, a
// device and a missing folder, and the error text must hold the path. The size limit and the umask
// belong to the whole process, so the tests that change them put them back.
std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class OutputFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "output-XXXXXX";
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        target = folder / "out.txt";
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the test body starts.
        std::ofstream(target) << "old";
    }
    void TearDown() override { fs::remove_all(folder); }
    // Nothing but the target is left in the folder.
    int FilesInFolder() const {
        // The empty braces become a default-constructed directory_iterator, which is the end
        // marker.
        return static_cast<int>(std::distance(fs::directory_iterator(folder), {}));
    }

    fs::path folder;
    fs::path target;
};

TEST_F(OutputFileTest, TheTargetKeepsItsOldBytesUntilTheNewFileIsComplete) {
    auto created = OutputFile::Create(target);
    ASSERT_TRUE(created) << created.error();
    auto& file = created.value();
    ASSERT_TRUE(file->Write("new "));
    // Flushing first gives the check below its meaning: the target must stay old even after the
    // writer was told to pass its bytes on.
    ASSERT_TRUE(file->Flush());
    EXPECT_EQ(Contents(target), "old") << "half a file never shows at the target";
    ASSERT_TRUE(file->Write("bytes"));
    ASSERT_TRUE(file->Commit()) << file->error();
    EXPECT_EQ(Contents(target), "new bytes");
    EXPECT_EQ(FilesInFolder(), 1);
}

TEST_F(OutputFileTest, AFileNeverCommittedLeavesTheTargetAndNoLeftovers) {
    {
        // The inner scope destroys the writer without a Commit, so the checks after it see what
        // its destructor leaves behind.
        auto created = OutputFile::Create(target);
        ASSERT_TRUE(created) << created.error();
        auto& file = created.value();
        file->Write("abandoned");
    }
    EXPECT_EQ(Contents(target), "old");
    EXPECT_EQ(FilesInFolder(), 1);
}

// A file-size limit makes the writes fail the way a full disk does.
TEST_F(OutputFileTest, AFullDiskIsNamedAndLeavesTheOldFile) {
    // By default SIGXFSZ ends the process when a write passes the limit; ignored, the write
    // returns an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit roomy{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &roomy), 0);
    rlimit tight = roomy;
    // Lowering just the soft limit lets an unprivileged process raise it again. The loop writes 64
    // KiB against these 16 KiB.
    tight.rlim_cur = 16 * 1024;
    auto created = OutputFile::Create(target);
    ASSERT_TRUE(created) << created.error();
    auto& file = created.value();
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    for (int i = 0; i < 64; ++i)
        file->Write(std::string(1024, 'x'));
    // The result is kept so that the limit is lifted before any expectation has to print.
    const bool committed = file->Commit();
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &roomy), 0);
    EXPECT_FALSE(committed);
    EXPECT_NE(file->error().find(target.string()), std::string::npos) << file->error();
    EXPECT_EQ(Contents(target), "old");
    EXPECT_EQ(FilesInFolder(), 1);
}

TEST_F(OutputFileTest, ADeviceIsWrittenInPlaceAndItsFailureNamed) {
    // /dev/full opens normally but fails each write with "no space left", so the error has to
    // surface by Commit.
    auto createdFull = OutputFile::Create("/dev/full");
    ASSERT_TRUE(createdFull) << createdFull.error();
    auto& full = createdFull.value();
    full->Write("anything");
    EXPECT_FALSE(full->Commit());
    EXPECT_NE(full->error().find("/dev/full"), std::string::npos) << full->error();

    auto createdNull = OutputFile::Create("/dev/null");
    ASSERT_TRUE(createdNull) << createdNull.error();
    auto& null = createdNull.value();
    EXPECT_TRUE(null->Write("anything"));
    EXPECT_TRUE(null->Commit()) << null->error();
}

TEST_F(OutputFileTest, ANewFileGetsTheUsualPermissionsAndAnOldOneKeepsItsOwn) {
    ::chmod(target.c_str(), 0640);
    // 0640 differs from the 0644 a new file gets below, so a replacement that lost the old mode
    // would show.
    auto replaced = OutputFile::Create(target);
    ASSERT_TRUE(replaced && replaced.value()->Commit());
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    // A fixed umask makes the result independent of the caller's: 0666 without 022 is 0644.
    const mode_t mask = ::umask(022);
    auto fresh = OutputFile::Create(folder / "fresh.txt");
    ASSERT_TRUE(fresh && fresh.value()->Commit());
    ::umask(mask);
    ASSERT_EQ(::stat((folder / "fresh.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(OutputFileTest, AFolderThatCannotBeWrittenIsNamed) {
    // The parent folder does not exist, so Create itself has to fail, before anything is written.
    const auto created = OutputFile::Create(folder / "missing" / "out.txt");
    ASSERT_FALSE(created);
    EXPECT_NE(created.error().find("missing/out.txt"), std::string::npos) << created.error();
}

}  // namespace
}  // namespace rd
