// WindowMemory: the window's placement read back as written, and a damaged file ignored.
#include "app/WindowMemory.hpp"

#include "platform/core/GameFiles.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace rd {
namespace {

// Checks that a window placement written to a folder reads back equal, and that a missing or
// malformed one reads as nothing. The fixture gives each test an empty folder named after the
// process id, so parallel runs don't share files. Tests go through the public write and read
// calls, or plant a raw line in the kept file to reach only the reader.
class WindowMemory : public ::testing::Test {
  protected:
    std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                   ("window-memory-" + std::to_string(::getpid()));
    void SetUp() override {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    void WriteLine(const std::string& line) { std::ofstream(folder / game_file::kWindow) << line; }
};

TEST_F(WindowMemory, ThePlacementComesBackAsItWasLeft) {
    EXPECT_FALSE(ReadWindowPlacement(folder)) << "nothing kept yet";
    for (const bool fullscreen : {false, true}) {
        WriteWindowPlacement(folder, {1024, 640, fullscreen});
        const std::optional<WindowPlacement> read = ReadWindowPlacement(folder);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->width, 1024);
        EXPECT_EQ(read->height, 640);
        EXPECT_EQ(read->fullscreen, fullscreen);
    }
}

// Each text breaks the form "800x600 windowed" in one way: no mode, no x, an unknown mode, or a
// side too small, too large or negative. The file is truncated on each write, so no case sees the
// one before.
TEST_F(WindowMemory, ALineThatIsNoPlacementIsIgnored) {
    for (const char* line : {"", "800x600", "800 600 windowed", "10x10 windowed",
                             "800x99999 windowed", "800x600 maximised", "-800x600 windowed"}) {
        SCOPED_TRACE(line);
        WriteLine(line);
        EXPECT_FALSE(ReadWindowPlacement(folder));
    }
}

}  // namespace
}  // namespace rd
