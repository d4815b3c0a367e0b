// The best endless run's ghost: its file format, the kept run replaced only by a longer one, a
// damaged file ignored with one warning, and a run that goes the same with and without it.
#include <fstream>
#include <string>
#include <vector>

#include "OpponentFixture.hpp"
#include "StoreTestSupport.hpp"
#include "gameplay/EndlessGhost.hpp"
#include "gameplay/EndlessRun.hpp"
#include "gameplay/GhostPath.hpp"
#include "platform/core/Debug.hpp"
#include "platform/store/PlayerPrefs.hpp"

namespace rd::test {
namespace {

// The path is written and parsed back first, so the damaged cases below start from text known to
// be good. Each of them must give an empty optional, not a partial path.
TEST(GhostPath, AWholePathReadsBackAndAnyDamageIsRefused) {
    GhostPath path{1234.5f, {{1.95f, 0}, {1.9f, 0.75f}, {-2, 1.5f}}};
    const std::string text = GhostText(path);
    const std::optional<GhostPath> back = ParseGhost(text);
    ASSERT_TRUE(back);
    EXPECT_FLOAT_EQ(back->distance, 1234.5f);
    ASSERT_EQ(back->points.size(), 3u);
    EXPECT_FLOAT_EQ(back->points[2].x, -2);
    EXPECT_FLOAT_EQ(back->points[1].y, 0.75f);
    // The format case swaps the first 20 characters, the length of "rescue-drive-ghost 1", so the
    // body stays intact behind a different format number. The count case has no points after its
    // header.
    const std::vector<std::pair<const char*, std::string>> damaged{
        {"empty", ""},
        {"cut short", text.substr(0, text.size() - 7)},
        {"a line more", text + "1 2\n"},
        {"another format", "rescue-drive-ghost 2" + text.substr(20)},
        {"not a number", text.substr(0, text.size() - 6) + "nan 1\n"},
        {"a count beyond an hour", "rescue-drive-ghost 1 10 999999999\n"},
        {"a negative distance", "rescue-drive-ghost 1 -5 0\n"},
    };
    for (const auto& [what, bytes] : damaged)
        EXPECT_FALSE(ParseGhost(bytes)) << what;
}

// The folder member is built before the constructor body opens the store in it, and the destructor
// body closes the store before the folder member goes.
class Ghost : public OpponentFixture {
  protected:
    Ghost() { PlayerPrefs::Open(folder.path()); }
    ~Ghost() override { PlayerPrefs::Close(); }

    // The mode must be set before Load, which builds the scene. isAuto is set here because
    // NewEngine clears it. The traffic pointer belongs to the current engine, so call this again
    // after NewEngine and before Footprint.
    void LoadEndless() {
        GameShop::IS().mGameMode = GameShop::kEndlessMode;
        GameShop::IS().isAuto = true;
        Load();
        traffic = GameObject::Find("Traffic")->GetComponent<Opponent>();
    }
    // Drives this many frames, then a crash whose offer is declined.
    void DriveAndEnd(int frames) {
        Frame(frames);
        // The crash is set through the statics, so it comes at a chosen frame whatever the traffic
        // does. The 25 frames after it, about 0.4 seconds, pass before the tap on EndRun.
        Player::isPlayerCrashed = true;
        Player::CrashNumber += 1;
        Frame(25);
        Tap("GamePlayCanvas/PauseMenu/EndRun");
        ASSERT_TRUE(run->GameOverScreenShown);
    }
    // Empty both for a missing file and for a damaged one: a file that can't be opened reads as no
    // bytes, which ParseGhost refuses.
    std::optional<GhostPath> Kept() { return ParseGhost(Bytes()); }
    std::string Bytes() {
        std::ifstream in(folder.path() / kGhostFileName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The run as the trace sees it, frame by frame: the player and every traffic vehicle.
    std::vector<std::string> Footprint(int frames) {
        std::vector<std::string> lines;
        for (int f = 0; f < frames; ++f) {
            Frame();
            // Text makes a frame comparable with one ==. std::to_string gives floats six decimals,
            // so smaller differences don't show.
            std::string line = std::to_string(M::mDistance) + " " + std::to_string(M::mScore) +
                               " " + std::to_string(X()) + " " +
                               std::to_string(Player::CrashNumber);
            for (int i = 0; i < traffic->poolSize(); ++i) {
                line += " " + std::to_string(Active(i)) + std::to_string(At(i).x) + "," +
                        std::to_string(At(i).z);
            }
            lines.push_back(std::move(line));
        }
        return lines;
    }

    TempFolder folder{"ghost"};
};

TEST_F(Ghost, ALongerRunReplacesTheKeptOneAndAShorterOneDoesNot) {
    LoadEndless();
    EXPECT_EQ(GameObject::Find("Ghost"), nullptr) << "no kept run yet, no ghost";
    DriveAndEnd(300);
    const std::optional<GhostPath> first = Kept();
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->distance, M::mDistance, 0.001f);
    EXPECT_GE(first->points.size(), 290u) << "a point a frame of driving";
    EXPECT_FALSE(std::filesystem::exists(folder.path() / (std::string{kGhostFileName} + ".tmp")));

    Tap("GamePlayCanvas/GameOverPanel/Result/PlayAgain");
    Frame(60);
    EXPECT_NE(GameObject::Find("Ghost"), nullptr) << "the kept run races along";
    Text* gap = GameObject::Find("GamePlayCanvas/Controls/Distance/GhostGap")->GetComponent<Text>();
    EXPECT_EQ(gap->text().rfind("GHOST ", 0), 0u) << gap->text();
    // Taken after the new run has begun and compared as raw bytes, so even a rewrite with an equal
    // distance but other points would show.
    const std::string before = Bytes();
    DriveAndEnd(100);
    EXPECT_EQ(Bytes(), before) << "a shorter run leaves the kept one";

    Tap("GamePlayCanvas/GameOverPanel/Result/PlayAgain");
    DriveAndEnd(600);
    const std::optional<GhostPath> longer = Kept();
    ASSERT_TRUE(longer);
    EXPECT_GT(longer->distance, first->distance);
    EXPECT_NEAR(longer->distance, M::mDistance, 0.001f);
}

TEST_F(Ghost, ADamagedKeptRunIsIgnoredWithOneWarningAndReplacedByTheNextRun) {
    // The header promises 3 points and one follows. The temporary stream closes at the end of this
    // statement, so the file is complete before the scene loads.
    std::ofstream(folder.path() / kGhostFileName) << "rescue-drive-ghost 1 500 3\n1 2\n";
    Debug::ClearCapture();
    LoadEndless();
    Frame(120);
    EXPECT_EQ(GameObject::Find("Ghost"), nullptr);
    int warnings = 0;
    for (const Debug::Line& line : Debug::CapturedLines())
        warnings += line.text.find("is damaged; it is ignored") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    DriveAndEnd(60);
    EXPECT_TRUE(Kept()) << "the run's own path took its place";
}

TEST_F(Ghost, ARunGoesTheSameWithTheGhostAsWithout) {
    // A kept run that drives beside and through the traffic's lanes.
    GhostPath path;
    path.distance = 1e6f;
    // x sweeps from -4 to 3 every eight frames while y grows by 0.9: f = 10 gives (-2, 9). The
    // 2000 points outnumber the 1500 frames compared.
    for (int f = 0; f < 2000; ++f)
        path.points.push_back({static_cast<float>(f % 8) - 4, 0.9f * static_cast<float>(f)});
    std::vector<std::vector<std::string>> runs;
    for (const bool withGhost : {false, true}) {
        // The old scene goes before the statics are reset. The store is then reopened on the same
        // folder and the ghost file laid or removed before LoadEndless. NewEngine gives both
        // passes the same seed.
        engine.reset();
        ResetGame();  // which closes the store
        PlayerPrefs::Open(folder.path());
        std::filesystem::remove(folder.path() / kGhostFileName);
        if (withGhost) {
            ASSERT_TRUE(WriteGhostFile(folder.path() / kGhostFileName, path));
        }
        NewEngine();
        LoadEndless();
        runs.push_back(Footprint(1500));
        // Without this check, a ghost that failed to load would leave two bare runs, and the
        // comparison would pass while proving nothing.
        EXPECT_EQ(GameObject::Find("Ghost") != nullptr, withGhost);
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    // The assertion stops at the first frame that differs, which is where the runs parted; later
    // differences would only follow from it.
    for (std::size_t f = 0; f < runs[0].size(); ++f)
        ASSERT_EQ(runs[0][f], runs[1][f]) << "frame " << f;
}

}  // namespace
}  // namespace rd::test
