// The program keeps the built-in sounds it makes where sound plays in the user's cache folder,
// found the way the XDG rules say; a headless run makes none, and plays the same run with them
// kept or not.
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

// The program in a process of its own, with this environment and these arguments.
ProgramRun RunProgram(const std::string& environment, const std::string& arguments,
                      const fs::path& folder) {
    const fs::path out = folder / "stdout.txt";
    const std::string command = "env " + environment + " " + RD_PROGRAM_PATH + " " + arguments +
                                " --data-dir " + (folder / "data").string() + " >" + out.string() +
                                " 2>&1";
    fs::remove_all(folder / "data");
    const int status = std::system(command.c_str());
    ProgramRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadBytes(out);
    return run;
}

// Two seconds in a window with sound: SDL's offscreen video and its dummy audio driver, which
// takes the mix as a sound card would. The first start's scene plays its music. Under the leak
// checker the GL driver, unloaded at exit, leaves allocations no suppression can name (the GL
// tests check the game's own with the driver kept loaded): not this test's subject.
std::string WindowWithSound() {
    std::string environment = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy DISPLAY=:offscreen";
    if (const char* sanitizer = std::getenv("ASAN_OPTIONS")) {
        environment += std::string{" ASAN_OPTIONS="} + sanitizer + ":detect_leaks=0";
    }
    return environment;
}
constexpr const char* kTwoSeconds = "--frames 120";
constexpr const char* kHeadlessRun = "--headless --autoplay --seed 6";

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
        const ProgramRun made =
            RunProgram(environment + " " + WindowWithSound(), kTwoSeconds, folder.path());
        ASSERT_EQ(made.exitCode, 0) << made.out;
        EXPECT_GE(KeptSounds(each.kept), 1) << "the sign-in music";
    }
}

// Where nothing plays, nothing is made: a headless run keeps no sound, and drives the same run
// whether the cache holds the sounds or not.
TEST(SoundCache, AHeadlessRunMakesNoSoundAndRunsTheSameWithSoundsKept) {
    TempFolder folder("e2e");
    const std::string environment = "HOME=" + (folder.path() / "home").string() +
                                    " XDG_CACHE_HOME=" + (folder.path() / "xdg").string();
    const fs::path kept = folder.path() / "xdg" / "rescue-drive";
    const ProgramRun bare = RunProgram(environment, kHeadlessRun, folder.path());
    ASSERT_EQ(bare.exitCode, 0) << bare.out;
    EXPECT_EQ(KeptSounds(kept), 0);

    ASSERT_EQ(
        RunProgram(environment + " " + WindowWithSound(), kTwoSeconds, folder.path()).exitCode, 0);
    const int keptByTheWindow = KeptSounds(kept);
    ASSERT_GE(keptByTheWindow, 1);
    const ProgramRun withSounds = RunProgram(environment, kHeadlessRun, folder.path());
    ASSERT_EQ(withSounds.exitCode, 0) << withSounds.out;
    EXPECT_EQ(withSounds.out, bare.out);
    EXPECT_EQ(KeptSounds(kept), keptByTheWindow) << "a headless run made more";
}

}  // namespace
}  // namespace rd::test
