// End to end: the menu's real-time timers across starts of the program: an upgrade started in one
// start is done in a later one whose clock runs 1801 s ahead, and bottles lost by the automatic
// driver come back when the menu starts 95 minutes later. The program runs in this process with a
// probe object added to its menu scene, which acts as the player and reads the screen.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "AutoplaySupport.hpp"
#include "FreshGame.hpp"
#include "ProgramArguments.hpp"
#include "StoreTestSupport.hpp"
#include "menus/GameUi.hpp"
#include "menus/layout/TopBarLayout.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameUiScene.hpp"
#include "scenes/SceneCatalog.hpp"

namespace rd::test {
namespace {

// What the probe does on its frames, counted from its start, and what it saw on the last frame.
struct ProbeScript {
    using Act = std::function<void(GameUi& menu, int frame)>;
    explicit ProbeScript(Act what) : act(std::move(what)) {}

    Act act;
    bool topBarShown = false;
    std::array<bool, topbar::kBottlePlaces> bottles{};
    std::string speedValue;
    bool sawTheMenu = false;
};
ProbeScript* probeScript = nullptr;

GameUi* Menu() {
    GameObject* canvas = GameObject::Find("GameUi");
    return canvas ? canvas->GetComponent<GameUi>() : nullptr;
}

// Made in the menu scene after everything else, so it acts and reads after the menu's own work.
class MenuProbe : public Behaviour {
  public:
    void LateUpdate() override {
        GameUi* menu = Menu();
        if (!probeScript || !menu) return;
        probeScript->sawTheMenu = true;
        if (probeScript->act) probeScript->act(*menu, frame_++);
        GameObject* bar = menu->TopBarPanel;
        probeScript->topBarShown = bar && bar->activeInHierarchy();
        Transform* row = bar ? bar->transform()->GetChild(topbar::kFuelRow) : nullptr;
        for (int place = 0; row && place < topbar::kBottlePlaces; ++place) {
            probeScript->bottles[static_cast<std::size_t>(place)] =
                row->GetChild(place)->gameObject()->activeSelf();
        }
        if (GameObject* value = GameObject::Find("GameUi/Shop/SPEED/Value")) {
            probeScript->speedValue = value->GetComponent<Text>()->text();
        }
    }

  private:
    int frame_ = 0;
};

void RegisterProbedScenes() {
    RegisterGameScenes();
    SceneManager::Register(kGameUiScene, [] {
        BuildGameUiScene();
        GameObject::Create("Probe")->AddComponent<MenuProbe>();
    });
}

ProgramRun RunProbed(std::vector<std::string> args, const fs::path& dataDir,
                     ProbeScript* script = nullptr) {
    probeScript = script;
    ProgramRun run = RunRescueDrive(std::move(args), dataDir, RegisterProbedScenes);
    probeScript = nullptr;
    return run;
}

// The menu started for a few frames, with its clock this many seconds ahead.
ProgramRun StartMenu(const fs::path& dataDir, std::int64_t clockOffset, ProbeScript& script) {
    return RunProbed({"--headless", "--scene", "GameUi", "--frames", "40", "--clock-offset",
                      std::to_string(clockOffset)},
                     dataDir, &script);
}

// The preference store of a data folder, opened after the program has closed it.
struct StoreOf {
    explicit StoreOf(const fs::path& folder) : opened(PlayerPrefs::Open(folder)) {}
    ~StoreOf() { PlayerPrefs::Close(); }
    bool opened;
};

// The shop, then from frame 5 on the speed row's upgrade button once.
void PressSpeedUpgrade(GameUi& menu, int frame) {
    if (frame == 0) menu.OnClick("ShopCar");
    if (frame != 5) return;
    GameObject* button = GameObject::Find("GameUi/Shop/SPEED/Upgrade");
    if (button) button->GetComponent<Button>()->onClick.Invoke();
}

void OpenShop(GameUi& menu, int frame) {
    if (frame == 0) menu.OnClick("ShopCar");
}

class MenuTimersProgram : public ::testing::Test, FreshGame {
  protected:
    TempFolder folder{"e2e-timers"};
};

TEST_F(MenuTimersProgram, AnUpgradeStartedBeforeQuittingIsDoneWhenTheClockHasRun1801Seconds) {
    ProbeScript press{PressSpeedUpgrade};
    const ProgramRun first = StartMenu(folder.path(), 0, press);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_TRUE(press.sawTheMenu);
    EXPECT_EQ(press.speedValue, "4");
    {
        StoreOf store(folder.path());
        ASSERT_TRUE(store.opened);
        EXPECT_TRUE(PlayerPrefs::HasKey("CarNo0UpgradeSpeedClickTime")) << "the timer is kept";
    }

    ProbeScript early{OpenShop};
    const ProgramRun second = StartMenu(folder.path(), 1700, early);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(early.speedValue, "4") << "not due yet";

    ProbeScript late{OpenShop};
    const ProgramRun third = StartMenu(folder.path(), 1801, late);
    ASSERT_EQ(third.exitCode, 0) << third.err;
    EXPECT_EQ(late.speedValue, "4.5");
    StoreOf store(folder.path());
    EXPECT_FALSE(PlayerPrefs::HasKey("CarNo0UpgradeSpeedClickTime"));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("GuestCurSpeed[0]", -1), 4.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("GuestTotalCoins", -1), 500);
}

std::vector<std::string> ResultLines(const std::string& out) {
    std::vector<std::string> lines;
    for (auto at = out.find("{\"result\""); at != std::string::npos;
         at = out.find("{\"result\"", at + 1)) {
        lines.push_back(out.substr(at, out.find('\n', at) - at));
    }
    return lines;
}

void ShowCities(GameUi& menu, int frame) {
    if (frame == 0) menu.OnClick("Location");  // a screen with the top bar
}

TEST_F(MenuTimersProgram, BottlesLostByTheDriverAreBackInTheTopBar95MinutesLater) {
    ProbeScript first{ShowCities};
    ASSERT_EQ(StartMenu(folder.path(), 0, first).exitCode, 0);  // the refill period starts
    {
        // A car too slow to reach the site in time: every run is lost by the clock.
        StoreOf store(folder.path());
        ASSERT_TRUE(store.opened);
        PlayerPrefs::SetFloat("GuestCurSpeed[0]", 0.5f);
        ASSERT_TRUE(PlayerPrefs::Save());
    }
    const ProgramRun driven = RunProbed(
        {"--headless", "--autoplay", "--car", "0", "--seed", "5", "--runs", "3"}, folder.path());
    ASSERT_EQ(driven.exitCode, 0) << driven.err;
    const std::vector<std::string> results = ResultLines(driven.out);
    ASSERT_EQ(results.size(), 3u) << driven.out;
    const char* tank[] = {"1", "0", "-1"};  // two bottles to start with; the last run is on empty
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(Field(results[i], "result"), "\"lost\"") << results[i];
        EXPECT_EQ(Field(results[i], "fuel"), tank[i]) << results[i];
    }

    ProbeScript later{ShowCities};
    const ProgramRun menu = StartMenu(folder.path(), 95 * 60, later);
    ASSERT_EQ(menu.exitCode, 0) << menu.err;
    ASSERT_TRUE(later.topBarShown);
    // Three whole periods on top of -1: two full bottles (places 5, 6), three empty (2 to 4).
    const std::array<bool, topbar::kBottlePlaces> two{false, false, true,  true,  true,
                                                      true,  true,  false, false, false};
    EXPECT_EQ(later.bottles, two);
    StoreOf store(folder.path());
    EXPECT_EQ(PlayerPrefs::GetInt("GuestTotalFuel", -9), 2);
}

}  // namespace
}  // namespace rd::test
