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

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class OutputFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "output-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        target = folder / "out.txt";
        std::ofstream(target) << "old";
    }
    void TearDown() override { fs::remove_all(folder); }
    // Nothing but the target is left in the folder.
    int FilesInFolder() const {
        return static_cast<int>(std::distance(fs::directory_iterator(folder), {}));
    }

    fs::path folder;
    fs::path target;
};

TEST_F(OutputFileTest, TheTargetKeepsItsOldBytesUntilTheNewFileIsComplete) {
    std::string error;
    auto file = OutputFile::Create(target, error);
    ASSERT_TRUE(file) << error;
    ASSERT_TRUE(file->Write("new "));
    ASSERT_TRUE(file->Flush());
    EXPECT_EQ(Contents(target), "old") << "half a file never shows at the target";
    ASSERT_TRUE(file->Write("bytes"));
    ASSERT_TRUE(file->Commit()) << file->error();
    EXPECT_EQ(Contents(target), "new bytes");
    EXPECT_EQ(FilesInFolder(), 1);
}

TEST_F(OutputFileTest, AFileNeverCommittedLeavesTheTargetAndNoLeftovers) {
    {
        std::string error;
        auto file = OutputFile::Create(target, error);
        ASSERT_TRUE(file) << error;
        file->Write("abandoned");
    }
    EXPECT_EQ(Contents(target), "old");
    EXPECT_EQ(FilesInFolder(), 1);
}

// A file-size limit makes the writes fail the way a full disk does.
TEST_F(OutputFileTest, AFullDiskIsNamedAndLeavesTheOldFile) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit roomy{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &roomy), 0);
    rlimit tight = roomy;
    tight.rlim_cur = 16 * 1024;
    std::string error;
    auto file = OutputFile::Create(target, error);
    ASSERT_TRUE(file) << error;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    for (int i = 0; i < 64; ++i)
        file->Write(std::string(1024, 'x'));
    const bool committed = file->Commit();
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &roomy), 0);
    EXPECT_FALSE(committed);
    EXPECT_NE(file->error().find(target.string()), std::string::npos) << file->error();
    EXPECT_EQ(Contents(target), "old");
    EXPECT_EQ(FilesInFolder(), 1);
}

TEST_F(OutputFileTest, ADeviceIsWrittenInPlaceAndItsFailureNamed) {
    std::string error;
    auto full = OutputFile::Create("/dev/full", error);
    ASSERT_TRUE(full) << error;
    full->Write("anything");
    EXPECT_FALSE(full->Commit());
    EXPECT_NE(full->error().find("/dev/full"), std::string::npos) << full->error();

    auto null = OutputFile::Create("/dev/null", error);
    ASSERT_TRUE(null) << error;
    EXPECT_TRUE(null->Write("anything"));
    EXPECT_TRUE(null->Commit()) << null->error();
}

TEST_F(OutputFileTest, ANewFileGetsTheUsualPermissionsAndAnOldOneKeepsItsOwn) {
    ::chmod(target.c_str(), 0640);
    std::string error;
    auto replaced = OutputFile::Create(target, error);
    ASSERT_TRUE(replaced && replaced->Commit());
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    const mode_t mask = ::umask(022);
    auto fresh = OutputFile::Create(folder / "fresh.txt", error);
    ASSERT_TRUE(fresh && fresh->Commit());
    ::umask(mask);
    ASSERT_EQ(::stat((folder / "fresh.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(OutputFileTest, AFolderThatCannotBeWrittenIsNamed) {
    std::string error;
    EXPECT_FALSE(OutputFile::Create(folder / "missing" / "out.txt", error));
    EXPECT_NE(error.find("missing/out.txt"), std::string::npos) << error;
}

}  // namespace
}  // namespace rd
