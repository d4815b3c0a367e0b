// The program keeps the built-in sounds it makes in the user's cache folder, found the way the
// XDG rules say, and a start with them kept plays the same run as one that made them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ProgramArguments.hpp"
#include "StoreTestSupport.hpp"

namespace rd::test {
namespace {

int KeptSounds(const fs::path& folder) {
    int count = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        count += entry.path().extension() == ".clip";
    return count;
}

// A whole run by the program in a process of its own, with this environment.
ProgramRun Autoplay(const std::string& environment, const fs::path& folder) {
    const fs::path out = folder / "stdout.txt";
    const std::string command = "env " + environment + " " + RD_PROGRAM_PATH +
                                " --headless --autoplay --seed 6 --data-dir " +
                                (folder / "data").string() + " >" + out.string() + " 2>&1";
    fs::remove_all(folder / "data");
    const int status = std::system(command.c_str());
    ProgramRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadBytes(out);
    return run;
}

TEST(SoundCache, KeptUnderXdgCacheHomeElseUnderTheHomesCacheFolder) {
    TempFolder folder("e2e");
    const struct {
        const char* xdgCacheHome;  // null: unset
        fs::path kept;
    } cases[] = {
        {"xdg", folder.path() / "xdg" / "rescue-drive"},
        {nullptr, folder.path() / "home" / ".cache" / "rescue-drive"},
    };
    const std::string home = "HOME=" + (folder.path() / "home").string();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.kept.string());
        const std::string environment =
            each.xdgCacheHome
                ? home + " XDG_CACHE_HOME=" + (folder.path() / each.xdgCacheHome).string()
                : "-u XDG_CACHE_HOME " + home;
        const ProgramRun made = Autoplay(environment, folder.path());
        ASSERT_EQ(made.exitCode, 0) << made.out;
        EXPECT_GT(KeptSounds(each.kept), 5) << "the menu's and the driving scene's sounds";
        const ProgramRun read = Autoplay(environment, folder.path());
        ASSERT_EQ(read.exitCode, 0) << read.out;
        EXPECT_EQ(read.out, made.out) << "the same run with the sounds read back";
    }
}

}  // namespace
}  // namespace rd::test
