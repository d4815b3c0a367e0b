// Driving HUD child order: every child the game reaches by index is the one its screen's header
// names, found the way the run controller finds it, and the builder's own check stays quiet.
#include <initializer_list>
#include <string>
#include <vector>

#include "DrivingFixture.hpp"
#include "gameplay/DrivingCanvasChildren.hpp"
#include "gameplay/DrivingControlsChildren.hpp"
#include "gameplay/GameOverPanelChildren.hpp"
#include "gameplay/SettingsPanelChildren.hpp"
#include "platform/core/Debug.hpp"

namespace rd::test {
namespace {

using HudChildren = DrivingFixture;

// The rows spell out index paths from the canvas that carries GamePlayUI, and the loop follows
// each path with GetChild, then compares the name of the object it lands on. A child that is
// moved, inserted or removed in the scene without its index constant following therefore fails
// here by name. The scene is loaded with the start screen still up, since no row needs a running
// drive.
TEST_F(HudChildren, EachNamedIndexReachesItsChild) {
    // Cleared before the load because the scene is built during it: whatever is captured
    // afterwards comes from this build, not from an earlier test.
    Debug::ClearCapture();
    LoadWithStartScreen();
    EXPECT_FALSE(Debug::Captured("GamePlayHud:")) << "a child landed off its index";
    using Canvas = DrivingCanvasChild;
    using Controls = DrivingControlsChild;
    using Result = GameOverResultChild;
    // Only the last object's name is compared, not those passed on the way. For example, Controls,
    // Score, Bonus takes three GetChild steps and expects "Bonus".
    struct Case {
        std::vector<int> indexes;  // from the canvas down
        const char* name;
    };
    // "Caption" and "Text" occur under several parents, so such a row proves its last step only as
    // far as its parent is right. The rows for Controls, Score, TimeLeft and Way pin those parents
    // by their own names.
    const Case cases[] = {
        {{Canvas::Controls}, "Controls"},
        {{Canvas::PauseMenu}, "PauseMenu"},
        {{Canvas::Settings}, "Settings"},
        {{Canvas::StartPanel}, "StartPanel"},
        {{Canvas::GameOverPanel}, "GameOverPanel"},
        {{Canvas::CoinsMessage}, "CoinsNotAvailable"},
        {{Canvas::Controls, Controls::Speed}, "Speed"},
        {{Canvas::Controls, Controls::Distance}, "Distance"},
        {{Canvas::Controls, Controls::Pedals}, "Pedals"},
        {{Canvas::Controls, Controls::Siren}, "Siren"},
        {{Canvas::Controls, Controls::Steering}, "Steering"},
        {{Canvas::Controls, Controls::TimeLeft}, "Time"},
        {{Canvas::Controls, Controls::PauseButton}, "Pause"},
        {{Canvas::Controls, Controls::Score}, "Score"},
        {{Canvas::Controls, Controls::Score, ReadoutChild::Caption}, "Caption"},
        {{Canvas::Controls, Controls::Score, ReadoutChild::Bonus}, "Bonus"},
        {{Canvas::Controls, Controls::TimeLeft, ReadoutChild::Caption}, "Caption"},
        {{Canvas::Controls, Controls::Way}, "Way"},
        {{Canvas::Controls, Controls::Way, WayChild::Fill}, "Fill"},
        {{Canvas::Controls, Controls::Way, WayChild::Caption}, "Caption"},
        {{Canvas::Settings, SettingsPanelChild::Rows, SettingsRow::Steering}, "STEERING"},
        {{Canvas::Settings, SettingsPanelChild::Rows, SettingsRow::Accelerator}, "ACCELERATOR"},
        {{Canvas::Settings, SettingsPanelChild::Rows, SettingsRow::Accelerator,
          SettingsRowChild::ModeSwitch, SettingsRowChild::kModeText},
         "Text"},
        {{Canvas::Settings, SettingsPanelChild::Close}, "Close"},
        {{Canvas::GameOverPanel, GameOverPanelChild::WinBanner}, "WinBanner"},
        {{Canvas::GameOverPanel, GameOverPanelChild::Result, Result::Headline}, "Headline"},
        {{Canvas::GameOverPanel, GameOverPanelChild::Result, Result::MainButton,
          Result::kMainButtonLabel},
         "Text"},
        {{Canvas::GameOverPanel, GameOverPanelChild::Result, Result::WinOnly}, "WinOnly"},
        {{Canvas::GameOverPanel, GameOverPanelChild::Result, Result::Coins}, "Coins"},
        {{Canvas::GameOverPanel, GameOverPanelChild::Result, Result::Diamonds}, "Diamonds"},
        {{Canvas::GameOverPanel, GameOverPanelChild::Result, Result::PlayAgain}, "PlayAgain"},
        {{Canvas::GameOverPanel, GameOverPanelChild::Result, Result::Score}, "Score"},
        {{Canvas::GameOverPanel, GameOverPanelChild::Result, Result::WinOnly,
          WinOnlyChild::Mission2, MissionRowChild::Star},
         "Star"},
        {{Canvas::GameOverPanel, GameOverPanelChild::Result, Result::WinOnly,
          WinOnlyChild::Mission2, MissionRowChild::Title},
         "Title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* at = run->transform();
        for (int index : c.indexes) {
            // Checked before every step, so a null from one index stops the test instead of being
            // dereferenced by the next.
            ASSERT_NE(at, nullptr);
            at = at->GetChild(index);
        }
        // The check in the loop runs before each step, so the result of the last step still needs
        // its own.
        ASSERT_NE(at, nullptr);
        EXPECT_EQ(at->gameObject()->name(), c.name);
    }
}

}  // namespace
}  // namespace rd::test
