// ClipCache: built-in sounds kept on disk come back exactly as made, and a file that is short,
// damaged, of another recipe or of an older version is never played but made again.
#include "platform/audio/ClipCache.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/BuiltInClips.hpp"
#include "platform/audio/ClipLibrary.hpp"
#include "platform/audio/Synth.hpp"
#include "platform/core/DataFolder.hpp"
#include "platform/core/Debug.hpp"

namespace rd {
namespace {

namespace fs = std::filesystem;

// Puts the disk store of synthesised sounds through Write, Read and Load in a temporary folder,
// then damages, replaces or blocks the stored file and checks what comes back. The fixture points
// the store's static folder below its own temporary one before a test and unsets it afterwards.
// Most expected samples come from a direct SynthesiseClip call, so the comparisons rely on a
// recipe giving the same samples each time. Where a message matters, the tests look through the
// log lines that Debug has captured since the last clear.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string, because the first iterator then equals
    // the end at once.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the bytes are flushed and the file closed when the statement ends,
// before a test reads it back.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The order of directory entries is unspecified, so compare the result only with a list of one
// name or none. A missing folder throws.
std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

class ClipCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        // A subfolder, so that tests can put files of their own beside the store without their
        // counting as its contents.
        ClipCache::SetFolder(folder.path() / "rescue-drive");
        Debug::ClearCapture();
    }
    // The folder setting is static and outlives the fixture; it is unset here while the temporary
    // folder still exists, since members are destroyed only after TearDown.
    void TearDown() override { ClipCache::SetFolder({}); }

    // Short enough to make many times in a test.
    const BuiltInClip& recipe = *FindBuiltInClip("sound/small_impact");
    TemporaryFolder folder;
};

TEST_F(ClipCacheTest, AClipKeptByOneStartIsReadBackBitForBitByTheNext) {
    const auto made = SynthesiseClip(recipe);
    ASSERT_TRUE(ClipCache::Write(recipe, *made));
    // The whole listing is compared, so a stray file under another name fails the test too.
    EXPECT_EQ(FileNames(ClipCache::folder()),
              std::vector<std::string>{ClipCache::FileFor(recipe).filename().string()})
        << "one file, no temporary left behind";
    const auto read = ClipCache::Read(recipe);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->samples(), made->samples());
    EXPECT_EQ(read->frequency(), made->frequency());
    EXPECT_EQ(read->channels(), 1);
    EXPECT_EQ(read->name(), "sound/small_impact");
}

TEST_F(ClipCacheTest, ALoadReadsWhatIsKeptInsteadOfMakingItAgain) {
    // A file kept for this recipe holding other samples of the same length: only a load that
    // reads the file returns them.
    std::vector<float> other(SynthesiseClip(recipe)->samples().size(), 0.25f);
    ASSERT_TRUE(ClipCache::Write(recipe, AudioClip("sound/small_impact", other, 44100, 1)));
    EXPECT_EQ(ClipCache::Load(recipe)->samples(), other);
}

TEST_F(ClipCacheTest, ABadFileIsIgnoredInOneLineAndWrittenAgainWhole) {
    const auto made = SynthesiseClip(recipe);
    ASSERT_TRUE(ClipCache::Write(recipe, *made));
    const fs::path file = ClipCache::FileFor(recipe);
    // The reference for every case below: what Load writes back must match it byte for byte, so
    // the file's contents may depend only on the recipe and its samples.
    const std::string whole = ReadBytes(file);
    const fs::path otherFile = ClipCache::FileFor(*FindBuiltInClip("sound/click"));
    ASSERT_TRUE(ClipCache::Write(*FindBuiltInClip("sound/click"),
                                 *SynthesiseClip(*FindBuiltInClip("sound/click"))));
    const std::string otherSound = ReadBytes(otherFile);
    // The bytes come from a function, so each bad content is built only when its turn comes; the
    // lambdas refer to the strings above, which outlive the table.
    struct Bad {
        const char* what;
        std::function<std::string()> bytes;
    } cases[] = {
        {"empty", [] { return std::string{}; }},
        {"cut inside the header", [&] { return whole.substr(0, 20); }},
        {"cut inside the samples", [&] { return whole.substr(0, whole.size() - 7); }},
        {"more after the samples", [&] { return whole + "x"; }},
        {"a changed sample",
         [&] {
             std::string changed = whole;
             // Flips a single bit in the middle and leaves the length alone, so a check of the
             // size cannot notice it.
             changed[changed.size() / 2] ^= 0x10;
             return changed;
         }},
        {"another sound's file", [&] { return otherSound; }},
        {"not a clip at all", [] { return std::string(4096, 'z'); }},
    };
    for (const Bad& bad : cases) {
        SCOPED_TRACE(bad.what);
        WriteBytes(file, bad.bytes());
        // Cleared in each round, or the message of the round before would satisfy the check below.
        Debug::ClearCapture();
        EXPECT_EQ(ClipCache::Read(recipe), nullptr);
        EXPECT_TRUE(Debug::Captured("is not used")) << "said in one line";
        const auto loaded = ClipCache::Load(recipe);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->samples(), made->samples()) << "made again instead";
        EXPECT_EQ(ReadBytes(file), whole) << "and kept again";
    }
}

TEST_F(ClipCacheTest, APipeOrALinkInAClipsPlaceIsNeitherWaitedOnNorWrittenThrough) {
    const auto made = SynthesiseClip(recipe);
    const fs::path file = ClipCache::FileFor(recipe);
    // Nothing has been written yet, and neither mkfifo nor create_symlink makes missing parent
    // folders.
    fs::create_directories(file.parent_path());
    const fs::path outside = folder.path() / "the-players-file";
    WriteBytes(outside, "kept");
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "a pipe" : "a link");
        // Removes what the round before left, here the regular file Load wrote in the pipe's
        // place. A link would be removed itself, not its target.
        fs::remove(file);
        if (pipe) {
            // A plain blocking open of a pipe for reading waits until some process opens it for
            // writing. None does here, so such a read would hang the test rather than fail it.
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        } else {
            fs::create_symlink(outside, file);
        }
        EXPECT_EQ(ClipCache::Read(recipe), nullptr) << "returned at once, unread";
        const auto loaded = ClipCache::Load(recipe);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->samples(), made->samples());
        // symlink_status does not follow links; plain status would report the outside file and
        // pass even with the link still there.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << "a file of its own again";
        EXPECT_EQ(ReadBytes(outside), "kept");
    }
}

// The id of a process that has ended.
pid_t GonePid() {
    const pid_t child = ::fork();
    // _exit ends the child without running exit handlers or flushing buffers copied from the test
    // process. The waitpid after it reaps the child, since an unreaped one still holds its id and
    // would look alive.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Temporary names are the clip's file name, then ".tmp-", the writer's process id and a number.
// The id decides whether a leftover goes.
TEST_F(ClipCacheTest, WhatAKilledStartLeftHalfWrittenGoesAtTheNextAndNothingElse) {
    const fs::path kept = folder.path() / "rescue-drive";
    fs::create_directories(kept);
    const std::string clip = ClipCache::FileFor(recipe).filename().string();
    const std::string dead = clip + ".tmp-" + std::to_string(GonePid()) + "-3";
    const std::string alive = clip + ".tmp-" + std::to_string(::getpid()) + "-1";
    // A single byte is no valid clip, yet the file under the clip's own name must stay: the sweep
    // does not remove a kept clip for its contents.
    for (const std::string& name : {dead, alive, clip, std::string{"notes.tmp-1-1"}})
        WriteBytes(kept / name, "x");
    ClipCache::SetFolder(kept);  // as the next start does
    EXPECT_FALSE(fs::exists(kept / dead));
    EXPECT_TRUE(fs::exists(kept / alive)) << "a running copy is still writing it";
    EXPECT_TRUE(fs::exists(kept / clip));
    EXPECT_TRUE(fs::exists(kept / "notes.tmp-1-1"));
}

TEST_F(ClipCacheTest, AChangedRecipeVersionNeverReadsTheOldClipAndReplacesItsFile) {
    ASSERT_TRUE(ClipCache::Write(recipe, *SynthesiseClip(recipe)));
    const fs::path old = ClipCache::FileFor(recipe);
    // A copy, because the fixture's recipe is a const reference to the shared built-in entry.
    BuiltInClip changed = recipe;
    changed.version = recipe.version + 1;
    // The version is part of the file name, so two versions never compete for one file.
    EXPECT_NE(ClipCache::FileFor(changed), old);
    // Even under the old name, a file of the old version is not taken for the new one.
    fs::copy_file(old, ClipCache::FileFor(changed));
    EXPECT_EQ(ClipCache::Read(changed), nullptr);
    ASSERT_TRUE(ClipCache::Write(changed, *SynthesiseClip(changed)));
    EXPECT_NE(ClipCache::Read(changed), nullptr);
    // Dropping the old file is part of writing the new version; without it each change of version
    // would leave one more file behind.
    EXPECT_FALSE(fs::exists(old)) << "the old version's file is dropped";
}

// Merely replacing the slash by an underscore would turn both paths into "sound_x", and the two
// sounds would overwrite each other. FileFor only works out a path here, so neither sound has to
// exist.
TEST_F(ClipCacheTest, FilesOfPathsThatReadAlikeStayApart) {
    BuiltInClip slash = recipe;
    slash.path = "sound/x";
    BuiltInClip underscore = recipe;
    underscore.path = "sound_x";
    EXPECT_NE(ClipCache::FileFor(slash), ClipCache::FileFor(underscore));
    // The slash must not survive as a folder level: the file lies directly in the store's folder.
    EXPECT_EQ(ClipCache::FileFor(slash).parent_path(), ClipCache::folder());
}

TEST_F(ClipCacheTest, AFolderThatCannotBeWrittenStillGivesEverySoundAndWarnsOnce) {
    WriteBytes(folder.path() / "file", "not a folder");
    // A regular file as the parent makes creating the folder fail for any user, whereas removed
    // permissions would not stop root.
    ClipCache::SetFolder(folder.path() / "file" / "rescue-drive");
    for (const char* path : {"sound/small_impact", "sound/click"}) {
        const BuiltInClip& each = *FindBuiltInClip(path);
        const auto loaded = ClipCache::Load(each);
        ASSERT_NE(loaded, nullptr) << path;
        EXPECT_EQ(loaded->samples(), SynthesiseClip(each)->samples()) << path;
    }
    // Two sounds fail to be kept but only one warning may appear. The capture was last cleared in
    // SetUp, so the count covers SetFolder as well as both loads.
    int warnings = 0;
    for (const Debug::Line& line : Debug::CapturedLines())
        warnings +=
            line.level == LogLevel::Warning && line.text.find("cannot keep") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(ClipCacheTest, WithNoFolderNothingIsKeptAndTheLibraryStillMakesEachSoundOnce) {
    ClipCache::SetFolder({});
    EXPECT_TRUE(ClipCache::FileFor(recipe).empty());
    EXPECT_FALSE(ClipCache::Write(recipe, *SynthesiseClip(recipe)));
    // The library's own cache is static, so a clip left there by an earlier test could be returned
    // here.
    ClipLibrary::ClearCache();
    const auto first = ClipLibrary::LoadBuiltIn("sound/small_impact");
    // Compares the pointers, not the samples: the second load must return the very same clip.
    EXPECT_EQ(ClipLibrary::LoadBuiltIn("sound/small_impact"), first);
    // Not even the subfolder named in SetUp may exist, so setting a folder does not create it.
    EXPECT_TRUE(FileNames(folder.path()).empty());
}

// A built-in sound is made when its samples are first asked for, not when it is loaded.
TEST_F(ClipCacheTest, TheLibraryKeepsWhatItSynthesisesInTheFolderOnceItIsMade) {
    ClipLibrary::ClearCache();
    const auto clip = ClipLibrary::LoadBuiltIn("sound/small_impact");
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->ready());
    // The length follows from the recipe's seconds alone, so asking for it must not make the
    // samples.
    EXPECT_EQ(clip->frames(), static_cast<std::int64_t>(synth::Frames(recipe.seconds)));
    EXPECT_EQ(ClipCache::Read(recipe), nullptr) << "made on loading";

    // The first call to samples() makes the clip and stores it, so the checks for an unmade clip
    // have to come before this line.
    EXPECT_EQ(clip->samples(), SynthesiseClip(recipe)->samples());
    EXPECT_TRUE(clip->ready());
    EXPECT_NE(ClipCache::Read(recipe), nullptr);
}

}  // namespace
}  // namespace rd
