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

// Walks from the run controller's own transform down a list of child indexes and compares the name
// of the object it lands on. A child added, removed or moved in the builder without its constant
// being changed shows up here as a wrong name or a null child.
TEST_F(HudChildren, EachNamedIndexReachesItsChild) {
    // Drops messages captured earlier, so that one found below can only come from this load.
    Debug::ClearCapture();
    LoadWithStartScreen();
    // The builder reports a misplaced child under this prefix; the table below checks the same
    // order independently, by name.
    EXPECT_FALSE(Debug::Captured("GamePlayHud:")) << "a child landed off its index";
    namespace Canvas = drivingcanvas;
    namespace Controls = drivingcontrols;
    namespace Result = gameoverresult;
    struct Case {
        // An entry such as Controls, Score, Bonus takes three steps and checks only the last name;
        // a wrong step on the way shows because it leads to another parent.
        std::vector<int> indexes;  // from the canvas down
        const char* name;
    };
    // Names like Caption, Text and Score occur under several parents, so the name alone does not
    // tell the entries apart; the index path does. A new index constant needs its own entry here
    // to be covered.
    const Case cases[] = {
        {{Canvas::kControls}, "Controls"},
        {{Canvas::kPauseMenu}, "PauseMenu"},
        {{Canvas::kSettings}, "Settings"},
        {{Canvas::kStartPanel}, "StartPanel"},
        {{Canvas::kGameOverPanel}, "GameOverPanel"},
        {{Canvas::kCoinsMessage}, "CoinsNotAvailable"},
        {{Canvas::kControls, Controls::kSpeed}, "Speed"},
        {{Canvas::kControls, Controls::kDistance}, "Distance"},
        {{Canvas::kControls, Controls::kPedals}, "Pedals"},
        {{Canvas::kControls, Controls::kSiren}, "Siren"},
        {{Canvas::kControls, Controls::kSteering}, "Steering"},
        {{Canvas::kControls, Controls::kTimeLeft}, "Time"},
        {{Canvas::kControls, Controls::kPauseButton}, "Pause"},
        {{Canvas::kControls, Controls::kScore}, "Score"},
        {{Canvas::kControls, Controls::kScore, readout::kCaption}, "Caption"},
        {{Canvas::kControls, Controls::kScore, readout::kBonus}, "Bonus"},
        {{Canvas::kControls, Controls::kTimeLeft, readout::kCaption}, "Caption"},
        {{Canvas::kControls, Controls::kWay}, "Way"},
        {{Canvas::kControls, Controls::kWay, waybar::kFill}, "Fill"},
        {{Canvas::kControls, Controls::kWay, waybar::kCaption}, "Caption"},
        {{Canvas::kSettings, settingspanel::kRows, settingsrows::kSteering}, "STEERING"},
        {{Canvas::kSettings, settingspanel::kRows, settingsrows::kAccelerator}, "ACCELERATOR"},
        {{Canvas::kSettings, settingspanel::kRows, settingsrows::kAccelerator,
          settingsrow::kModeSwitch, settingsrow::kModeText},
         "Text"},
        {{Canvas::kSettings, settingspanel::kClose}, "Close"},
        {{Canvas::kGameOverPanel, gameoverpanel::kWinBanner}, "WinBanner"},
        {{Canvas::kGameOverPanel, gameoverpanel::kResult, Result::kHeadline}, "Headline"},
        {{Canvas::kGameOverPanel, gameoverpanel::kResult, Result::kMainButton,
          Result::kMainButtonLabel},
         "Text"},
        {{Canvas::kGameOverPanel, gameoverpanel::kResult, Result::kWinOnly}, "WinOnly"},
        {{Canvas::kGameOverPanel, gameoverpanel::kResult, Result::kCoins}, "Coins"},
        {{Canvas::kGameOverPanel, gameoverpanel::kResult, Result::kDiamonds}, "Diamonds"},
        {{Canvas::kGameOverPanel, gameoverpanel::kResult, Result::kPlayAgain}, "PlayAgain"},
        {{Canvas::kGameOverPanel, gameoverpanel::kResult, Result::kScore}, "Score"},
        {{Canvas::kGameOverPanel, gameoverpanel::kResult, Result::kWinOnly, winonly::kMission2,
          missionrow::kStar},
         "Star"},
        {{Canvas::kGameOverPanel, gameoverpanel::kResult, Result::kWinOnly, winonly::kMission2,
          missionrow::kTitle},
         "Title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The run controller sits on the canvas, so the first index of each path counts the
        // canvas's direct children. Going by index also reaches panels that are hidden at the
        // start, which Find would not see.
        Transform* at = run->transform();
        for (int index : c.indexes) {
            // Checked before each step, so a path that breaks off halfway fails with the entry's
            // name in the trace instead of calling through a null pointer.
            ASSERT_NE(at, nullptr);
            at = at->GetChild(index);
        }
        // The loop checks a child only when it goes on from it, so the last one reached still
        // needs its own check before its name is read.
        ASSERT_NE(at, nullptr);
        EXPECT_EQ(at->gameObject()->name(), c.name);
    }
}

}  // namespace
}  // namespace rd::test
