// Damaged and hostile files in the data folder, met by the program's real start: each is named in
// one line, play goes on, and no other file changes (nothing is written through a link).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FolderFiles.hpp"
#include "ProgramArguments.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/store/PlayerPrefs.hpp"

namespace rd {
namespace {

namespace fs = std::filesystem;
using test::FilesIn;
using test::FolderFiles;
using test::ReadText;
using test::WriteText;

int runsCounted = 0;

class RunCounter : public Behaviour {
  public:
    void Start() override {
        runsCounted = PlayerPrefs::GetInt("Runs") + 1;
        PlayerPrefs::SetInt("Runs", runsCounted);
    }
};

void RegisterScenes() {
    SceneManager::Register("Prefs", [] { GameObject::Create("Runs")->AddComponent<RunCounter>(); });
}

// Where a case lays its file: the data folder, and a folder beside it standing for the rest of
// the player's disk, which no link may lead the game to write.
struct Places {
    fs::path data;
    fs::path elsewhere;
};

struct HostileFile {
    std::string label;
    std::function<void(const Places&)> lay;
    std::string name;   // the file laid in the data folder
    std::string line;   // what the one line on stderr says
    bool keptAside;     // moved aside as name.corrupt-..., since it may hold the player's saves
    int savedRuns = 0;  // runs the laid store holds, which must still count
    friend void PrintTo(const HostileFile& hostile, std::ostream* os) { *os << hostile.label; }
};

void MakePipe(const fs::path& file) {
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
}

// One run of the game in the data folder, so that it holds saves.
void PlayOnce(const fs::path& data) {
    test::RunProgramWith(
        {"--headless", "--frames", "2", "--scene", "Prefs", "--data-dir", data.string()},
        RegisterScenes);
}

const HostileFile kHostileFiles[] = {
    {"StoreHeaderForbidsWriting",
     [](const Places& at) {
         PlayOnce(at.data);
         fs::remove(at.data / "rescue-drive.log");
         fs::remove(at.data / "rescue-drive.lock");
         std::string bytes = ReadText(at.data / "prefs.sqlite3");
         bytes[18] = 3;  // the header's write version: no writer of this format may touch it
         WriteText(at.data / "prefs.sqlite3", bytes);
     },
     "prefs.sqlite3", "was damaged", true, 1},
    {"StoreLinkedNowhere",
     [](const Places& at) {
         fs::create_symlink(at.elsewhere / "prefs.sqlite3", at.data / "prefs.sqlite3");
     },
     "prefs.sqlite3", "is a link", true},
    {"StoreLinkedToAFile",
     [](const Places& at) {
         WriteText(at.elsewhere / "notes.txt", "the player's notes");
         fs::create_symlink(at.elsewhere / "notes.txt", at.data / "prefs.sqlite3");
     },
     "prefs.sqlite3", "is a link", true},
    {"StoreJournalLinked",
     [](const Places& at) {
         WriteText(at.elsewhere / "notes.txt", "the player's notes");
         fs::create_symlink(at.elsewhere / "notes.txt", at.data / "prefs.sqlite3-wal");
     },
     "prefs.sqlite3-wal", "is a link", true},
    {"StoreIsALinkLoop",
     [](const Places& at) {
         fs::create_symlink(at.data / "prefs.sqlite3", at.data / "prefs.sqlite3");
     },
     "prefs.sqlite3", "is a link", true},
    {"StoreIsAPipe", [](const Places& at) { MakePipe(at.data / "prefs.sqlite3"); }, "prefs.sqlite3",
     "is a pipe", true},
    {"StoreIsAFolder", [](const Places& at) { fs::create_directory(at.data / "prefs.sqlite3"); },
     "prefs.sqlite3", "is a folder", true},
    {"CloudStoreLinkedNowhere",
     [](const Places& at) {
         fs::create_symlink(at.elsewhere / "cloud.sqlite3", at.data / "cloud.sqlite3");
     },
     "cloud.sqlite3", "is a link", true},
    {"CloudStoreIsAPipe", [](const Places& at) { MakePipe(at.data / "cloud.sqlite3"); },
     "cloud.sqlite3", "is a pipe", true},
    {"CloudStoreIsNotADatabase",
     [](const Places& at) {
         WriteText(at.data / "cloud.sqlite3", std::string(4096, 'x') + "not a database");
     },
     "cloud.sqlite3", "was damaged", true},
    {"LogLinkedToAFile",
     [](const Places& at) {
         WriteText(at.elsewhere / "notes.txt", "the player's notes");
         fs::create_symlink(at.elsewhere / "notes.txt", at.data / "rescue-drive.log");
     },
     "rescue-drive.log", "is a link", false},
    {"SettingsAreAFolder",
     [](const Places& at) { fs::create_directory(at.data / "services.json"); }, "services.json",
     "is a folder", false},
    {"SettingsAreAPipe", [](const Places& at) { MakePipe(at.data / "services.json"); },
     "services.json", "is a pipe", false},
    {"SettingsLinkedToAnEndlessDevice",
     [](const Places& at) { fs::create_symlink("/dev/zero", at.data / "services.json"); },
     "services.json", "is a link", false},
    {"SettingsTooLarge",
     [](const Places& at) {
         WriteText(at.data / "services.json", "{" + std::string(3 << 20, ' ') + "}");
     },
     "services.json", "is larger than", false},
};

class DamagedFiles : public ::testing::TestWithParam<HostileFile> {
  protected:
    Places at;

    void SetUp() override {
        runsCounted = 0;  // also after a case's PlayOnce
        const fs::path root =
            fs::path(::testing::TempDir()) / ("damaged-files-" + std::to_string(::getpid()));
        fs::remove_all(root);
        at = {root / "data", root / "elsewhere"};
        fs::create_directories(at.data);
        fs::create_directories(at.elsewhere);
    }
    void TearDown() override { fs::remove_all(at.data.parent_path()); }
};

TEST_P(DamagedFiles, AreNamedInOneLineAndPlayGoesOnTouchingNothingElse) {
    const HostileFile& hostile = GetParam();
    hostile.lay(at);
    runsCounted = 0;
    const FolderFiles dataBefore = FilesIn(at.data);
    const FolderFiles elsewhereBefore = FilesIn(at.elsewhere);

    ::testing::internal::CaptureStderr();
    const int code = test::RunProgramWith(
        {"--headless", "--frames", "3", "--scene", "Prefs", "--data-dir", at.data.string()},
        RegisterScenes);
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(code, 0) << err;
    EXPECT_EQ(runsCounted, hostile.savedRuns + 1) << "the game played on what was saved";
    EXPECT_NE(err.find(hostile.name), std::string::npos) << err;
    EXPECT_NE(err.find(hostile.line), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(FilesIn(at.elsewhere), elsewhereBefore) << "nothing written through a link";

    // Every file laid before is as it was, but the hostile one, which is kept aside when it may
    // hold saves; what is new is only the game's own stores and journals.
    const FolderFiles dataAfter = FilesIn(at.data);
    bool keptAside = false;
    for (const auto& [name, bytes] : dataBefore) {
        if (name == hostile.name && hostile.keptAside) continue;
        const auto after = dataAfter.find(name);
        ASSERT_NE(after, dataAfter.end()) << name << " is gone";
        EXPECT_EQ(after->second, bytes) << name << " changed";
    }
    for (const auto& [name, bytes] : dataAfter) {
        if (dataBefore.contains(name) && !(hostile.keptAside && name == hostile.name)) continue;
        if (name.find(".corrupt-") != std::string::npos) {
            // The file itself as it was, with any journal SQLite made beside it.
            keptAside = keptAside || bytes == dataBefore.at(hostile.name);
            continue;
        }
        const bool ownStore =
            name.starts_with("prefs.sqlite3") || name.starts_with("cloud.sqlite3");
        EXPECT_TRUE(ownStore && name.find(".corrupt-") == std::string::npos) << name << " is new";
    }
    EXPECT_EQ(keptAside, hostile.keptAside);

    // The next start meets a folder in order: not a line more.
    ::testing::internal::CaptureStderr();
    const int again = test::RunProgramWith(
        {"--headless", "--frames", "3", "--scene", "Prefs", "--data-dir", at.data.string()},
        RegisterScenes);
    const std::string errAgain = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(again, 0);
    if (hostile.keptAside) {
        EXPECT_EQ(errAgain, "");
        EXPECT_EQ(runsCounted, hostile.savedRuns + 2) << "the fresh store kept the first run";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFiles, ::testing::ValuesIn(kHostileFiles),
                         [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace rd
