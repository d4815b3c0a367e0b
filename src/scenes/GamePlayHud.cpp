// GamePlayHud: the child order here is the one the run controller and the vehicle address.
#include "scenes/GamePlayHud.hpp"

#include <string_view>

#include "gameplay/ControlsHint.hpp"
#include "gameplay/DrivingCanvasChildren.hpp"
#include "gameplay/DrivingControlsChildren.hpp"
#include "gameplay/GameOverPanelChildren.hpp"
#include "gameplay/GamePlayUI.hpp"
#include "gameplay/HudCover.hpp"
#include "gameplay/HudReadouts.hpp"
#include "gameplay/KeyShortcuts.hpp"
#include "gameplay/Player.hpp"
#include "gameplay/SettingsPanelChildren.hpp"
#include "platform/core/Debug.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiBuilder.hpp"

namespace rd {

namespace {

// With an alpha of 0, the Controls panel that takes this colour lays no tint over the road; only
// its children show.
constexpr Color kClear = Color::Bytes(0, 0, 0, 0);
constexpr Color kGold = Color::Bytes(250, 200, 40);
constexpr Color kPlate = Color::Bytes(12, 18, 30, 170);  // dark enough over a bright sky
constexpr Color kCaptionText = Color::Bytes(190, 205, 225);
constexpr Color kWayFill = Color::Bytes(240, 90, 40);
constexpr Color kShadow = Color::Bytes(0, 0, 0, 200);  // under white digits over lit windows
// What a text shows until the run controller writes it: no value the game could write itself.
constexpr const char* kUnwritten = "-";

// The game reaches this child by the index its screen's header names: it must have landed there.
UiNode Indexed(UiNode node, int index) {
    // The position is read at the moment of the call, so the order of the Add calls in the
    // builders below decides whether the check passes. A sibling inserted earlier moves every
    // checked one after it.
    const int actual = node.object()->transform()->GetSiblingIndex();
    // A mismatch is only logged. The node is returned either way, so the call chain behind it
    // still runs and the rest of the HUD is built.
    if (actual != index) {
        Debug::LogError("GamePlayHud: ", node.object()->name(), " is child ", actual,
                        " where the game looks for child ", index);
    }
    return node;
}

// The button codes of the vehicle and the run controller, bound by name.
using Driving = Player::DrivingButton;
using Over = GamePlayUI::GameOverButton;
using Pause = GamePlayUI::PauseButton;
using Setting = GamePlayUI::SettingsButton;
// The enum type of the button picks the overload, and with it the handler: Driving codes reach the
// vehicle's OnClick, while the other three enums reach three different methods of the run
// controller. Passing a value of the wrong enum compiles and lands in the wrong handler.
UiCall Send(Player& player, Driving button) {
    return Bind(&player, &Player::OnClick, Player::Code(button));
}
UiCall Send(GamePlayUI& run, Over button) {
    return Bind(&run, &GamePlayUI::GameOverClick, GamePlayUI::Code(button));
}
UiCall Send(GamePlayUI& run, Pause button) {
    return Bind(&run, &GamePlayUI::GamePauseClick, GamePlayUI::Code(button));
}
UiCall Send(GamePlayUI& run, Setting button) {
    return Bind(&run, &GamePlayUI::GameSettingClick, GamePlayUI::Code(button));
}

// A small dark plate over (or under) a readout, saying what it shows.
UiNode AddCaption(UiNode readout, const char* caption, bool above = true) {
    // Allows 12 units for each character and 24 for the margins: "SPEED" gets 5 * 12 + 24 = 84,
    // "TO THE ACCIDENT SITE" gets 20 * 12 + 24 = 264. The size counts bytes, so the estimate fits
    // plain ASCII captions.
    const float width = static_cast<float>(std::string_view(caption).size()) * 12 + 24;
    // The plate's pivot is the edge that faces the readout. Above, its bottom edge sits 6 units
    // inside the readout's top; below, its top edge hangs 4 units clear of the readout's bottom.
    UiNode plate = readout.AddImage("Caption", "panel", kPlate)
                       .Anchor({0.5f, above ? 1.0f : 0.0f})
                       .Pivot({0.5f, above ? 0.0f : 1.0f})
                       .Size(width, 26)
                       .At(0, above ? -6.0f : -4.0f);
    plate.AddLabel("Text", caption, 18).Stretch().Tint(kCaptionText);
    return plate;
}

// The captions of the four numbers, the bonus beside the score, the way to the accident site.
void BuildReadouts(UiNode canvas, UiNode controls, UiNode score) {
    namespace C = drivingcontrols;
    struct Readout {
        int index;
        const char* caption;
    };
    const Readout readouts[] = {{C::kTimeLeft, "TIME LEFT"},
                                {C::kSpeed, "SPEED"},
                                {C::kDistance, "DISTANCE"},
                                {C::kScore, "SCORE"}};
    for (const Readout& readout : readouts) {
        UiNode number = controls.Child(readout.index);
        number.Get<Text>()->SetShadow(kShadow);
        Indexed(AddCaption(number, readout.caption), readout::kCaption);
    }

    auto& view = *canvas.object()->AddComponent<HudReadouts>();
    // Under the score's digits, which grow leftwards and rightwards as the score does; the pause
    // button leaves no room beside them.
    view.bonusText = Indexed(score.AddLabel("Bonus", "+100", 34), readout::kBonus)
                         .Anchor({0.5f, 0})
                         .Pivot({0.5f, 1})
                         .Size(200, 44)
                         .At(0, 4)
                         .Tint(kGold)
                         .Closed()
                         .Get<Text>();
    view.bonusText->SetShadow(kShadow);

    UiNode way = Indexed(controls.AddImage("Way", "panel", kPlate), C::kWay)
                     .Anchor({0.5f, 1})
                     .Size(420, 16)
                     .At(0, -122);
    UiNode fill = Indexed(way.AddImage("Fill", "panel", kWayFill), waybar::kFill).Stretch(3);
    auto* bar = fill.Get<Image>();
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(FillMethod::Horizontal);
    bar->SetFillAmount(0);
    view.wayFill = bar;
    Indexed(AddCaption(way, "TO THE ACCIDENT SITE", false), waybar::kCaption);
}

// Speed, distance, pedals, siren, steering, time left, pause button, score, way bar.
void BuildControls(UiNode canvas, GamePlayUI& run, Player& player) {
    namespace C = drivingcontrols;
    UiNode controls = Indexed(canvas.AddPanel("Controls", kClear), drivingcanvas::kControls);
    player._TxtSPEED = Indexed(controls.AddLabel("Speed", "0", 44), C::kSpeed)
                           .Anchor({0.5f, 1})
                           .At(-110, -45)
                           .Get<Text>();
    player._TxtDIST = Indexed(controls.AddLabel("Distance", "0.00", 44), C::kDistance)
                          .Anchor({0.5f, 1})
                          .At(110, -45)
                          .Get<Text>();

    UiNode pedals = Indexed(controls.AddEmpty("Pedals"), C::kPedals)
                        .Anchor({1, 0})
                        .Size(260, 160)
                        .At(-150, 100);
    pedals.AddButton("Brake", "BRAKE")
        .Size(110, 130)
        .At(-65, 0)
        .Navigable(false)
        .OnPress(Send(player, Driving::BrakePressed))
        .OnRelease(Send(player, Driving::BrakeReleased));
    pedals.AddButton("Race", "RACE")
        .Size(110, 130)
        .At(65, 0)
        .Navigable(false)
        .OnPress(Send(player, Driving::RacePressed))
        .OnRelease(Send(player, Driving::RaceReleased));

    // On the right edge, within the thumb's reach and clear of the vehicle and the pedals.
    UiNode siren = Indexed(controls.AddEmpty("Siren"), C::kSiren)
                       .Anchor({1, 0.5f})
                       .Size(130, 130)
                       .At(-110, 20);
    // The keys drive these themselves (arrows, Space, P): the focus never lands on them.
    UiNode hornOn = siren.AddButton("HornOn").Stretch().Navigable(false);
    hornOn.AddImage("Icon", "siren_off").Stretch(10);
    hornOn.OnClick(Bind(&player, &Player::TurnOnHorn));
    UiNode hornOff = siren.AddButton("HornOff").Stretch().Navigable(false);
    hornOff.AddImage("Icon", "siren_on").Stretch(10);
    hornOff.OnClick(Bind(&player, &Player::TurnOffHorn));
    player.HornTurnOnGo = run.HornTurnOnButton = hornOn.object();
    player.HornTurnOffGo = run.HornTurnOffButton = hornOff.object();

    UiNode steering = Indexed(controls.AddEmpty("Steering"), C::kSteering)
                          .Anchor({0, 0})
                          .Size(280, 160)
                          .At(160, 100);
    UiNode left = steering.AddButton("Left").Size(120, 130).At(-70, 0).Navigable(false);
    left.AddImage("Icon", "arrow_left").Stretch(20);
    left.OnPress(Send(player, Driving::LeftPressed)).OnRelease(Send(player, Driving::LeftReleased));
    UiNode right = steering.AddButton("Right").Size(120, 130).At(70, 0).Navigable(false);
    right.AddImage("Icon", "arrow_right").Stretch(20);
    right.OnPress(Send(player, Driving::RightPressed))
        .OnRelease(Send(player, Driving::RightReleased));

    run.TimeValueText = Indexed(controls.AddLabel("Time", kUnwritten, 40), C::kTimeLeft)
                            .Anchor({0, 1})
                            .At(110, -45)
                            .Get<Text>();
    run.SettingButton = Indexed(controls.AddButton("Pause", "II"), C::kPauseButton)
                            .Anchor({1, 1})
                            .Size(90, 90)
                            .At(-70, -60)
                            .Navigable(false)
                            .OnClick(Send(run, Over::Pause))
                            .object();
    // The traffic writes the score; the bonus shows beside its digits.
    UiNode score = Indexed(controls.AddLabel("Score", "0", 36), C::kScore)
                       .Anchor({1, 1})
                       .Size(200, 60)
                       .At(-260, -45);
    BuildReadouts(canvas, controls, score);
    // Left of the score's digits: an endless run's near-miss chain, from its second near miss.
    run.ChainText = score.AddLabel("Chain", "x2", 36)
                        .Anchor({0, 0.5f})
                        .Pivot({1, 0.5f})
                        .Size(90, 60)
                        .At(-6, 0)
                        .Tint(kGold)
                        .Closed()
                        .Get<Text>();
    run.ChainText->SetShadow(kShadow);
}

// Continue (its label shows the resume offer), settings, restart, menu.
void BuildPauseMenu(UiNode canvas, GamePlayUI& run) {
    UiNode pause = Indexed(canvas.AddPanel("PauseMenu"), drivingcanvas::kPauseMenu).Closed();
    run.PauseTitleText = pause.AddLabel("Title", "PAUSED", 56).At(0, 200).Get<Text>();
    UiNode offer = pause.AddLabel("OfferInfo", kUnwritten, 30).Size(640, 40).At(0, 145).Closed();
    run.OfferInfoText = offer.Get<Text>();
    UiNode resume = pause.AddButton("Continue", "Continue").Size(300, 60).At(0, 90).Main();
    resume.OnClick(Send(run, Pause::Continue));
    run.ContinueButton = resume.object();
    run.ResumeContinueText = resume.Child(0).Get<Text>();
    pause.AddButton("Settings", "SETTINGS")
        .Size(300, 60)
        .At(0, 10)
        .OnClick(Send(run, Pause::Settings));
    pause.AddButton("Restart", "RESTART")
        .Size(300, 60)
        .At(0, -70)
        .OnClick(Send(run, Pause::Restart));
    pause.AddButton("Menu", "MAIN MENU").Size(300, 60).At(0, -150).OnClick(Send(run, Pause::Menu));
    // Only on an endless run's crash offer: no resume, the run is over.
    run.EndRunButton = pause.AddButton("EndRun", "END RUN")
                           .Size(300, 60)
                           .At(0, -230)
                           .OnClick(Send(run, Pause::EndRun))
                           .Closed()
                           .object();
}

// Under "Rows" the steering and accelerator rows, each a name and the switch that shows the mode.
void BuildSettings(UiNode canvas, GamePlayUI& run) {
    UiNode settings = Indexed(canvas.AddPanel("Settings"), drivingcanvas::kSettings).Closed();
    UiNode rows = Indexed(settings.AddEmpty("Rows"), settingspanel::kRows).Size(600, 200).At(0, 60);
    struct Row {
        const char* name;
        int index;
        Setting button;
    };
    const Row modes[] = {{"STEERING", settingsrows::kSteering, Setting::Steering},
                         {"ACCELERATOR", settingsrows::kAccelerator, Setting::Accelerator}};
    for (const Row& mode : modes) {
        UiNode line = Indexed(rows.AddEmpty(mode.name), mode.index)
                          .Size(600, 80)
                          .At(0, 50 - static_cast<float>(mode.index) * 100);
        Indexed(line.AddLabel("Label", mode.name, 32), settingsrow::kLabel).At(-150, 0);
        UiNode modeSwitch = Indexed(line.AddButton("Mode", kUnwritten), settingsrow::kModeSwitch)
                                .Size(220, 64)
                                .At(150, 0)
                                .OnClick(Send(run, mode.button));
        Indexed(modeSwitch.Child(settingsrow::kModeText), settingsrow::kModeText);
    }
    Indexed(settings.AddButton("Close", "CLOSE"), settingspanel::kClose)
        .Size(240, 60)
        .At(0, -160)
        .OnClick(Send(run, Setting::Close));
}

// Returns the START button, which the keys press too.
GameObject* BuildStartPanel(UiNode canvas, GamePlayUI& run) {
    UiNode start = Indexed(canvas.AddPanel("StartPanel"), drivingcanvas::kStartPanel);
    start.AddLabel("Title", "REACH THE ACCIDENT SITE", 48).At(0, 150);
    run.TimeLimitText = start.AddLabel("TimeLimit", kUnwritten, 64).At(0, 40).Get<Text>();
    UiNode button = start.AddButton("Start", "START").Size(300, 80).At(0, -120).Main();
    button.OnClick(Bind(&run, &GamePlayUI::HideStartScreen));
    UiNode controls = start.AddLabel("Controls", ControlsHint::kKeys, 24)
                          .Size(900, 40)
                          .At(0, -230)
                          .Tint(kCaptionText);
    controls.object()->AddComponent<ControlsHint>()->line = controls.Get<Text>();
    run.StartPanel = start.object();
    return button.object();
}

// The banner shown after a win, then the result block: headline, main button, the level's
// missions with this run's stars (after a win), coins and diamonds earned, play again, score.
void BuildGameOverPanel(UiNode canvas, GamePlayUI& run) {
    namespace R = gameoverresult;
    UiNode over = Indexed(canvas.AddPanel("GameOverPanel"), drivingcanvas::kGameOverPanel);
    run.WinBannerText =
        Indexed(over.AddLabel("WinBanner", "MISSION COMPLETE", 40), gameoverpanel::kWinBanner)
            .Anchor({0.5f, 1})
            .Size(700, 56)
            .At(0, -70)
            .Tint(kGold)
            .Shadow(kShadow)
            .Closed()
            .Get<Text>();
    UiNode result = Indexed(over.AddEmpty("Result"), gameoverpanel::kResult).Size(700, 460);
    run.GameOverText =
        Indexed(result.AddLabel("Headline", kUnwritten, 64), R::kHeadline).At(0, 180).Get<Text>();
    Indexed(result.AddImage("Frame", "panel", Color::Bytes(255, 255, 255, 40)), R::kFrame)
        .Size(640, 220)
        .At(0, 40);
    UiNode main =
        Indexed(result.AddButton("Main", kUnwritten), R::kMainButton).Size(280, 64).At(-160, -180);
    main.Main();
    Indexed(main.Child(R::kMainButtonLabel), R::kMainButtonLabel);
    main.OnClick(Send(run, Over::Menu));
    UiNode missions =
        Indexed(result.AddEmpty("WinOnly"), R::kWinOnly).Size(660, 110).At(0, 85).Closed();
    for (const int slot : {winonly::kMission0, winonly::kMission1, winonly::kMission2}) {
        UiNode row = Indexed(missions.AddEmpty("Mission" + std::to_string(slot)), slot)
                         .Size(220, 110)
                         .At(-220 + 220 * static_cast<float>(slot), 0);
        Indexed(row.AddImage("Star", "star_white"), missionrow::kStar).Size(64, 64).At(0, 20);
        Indexed(row.AddLabel("Title", kUnwritten, 20), missionrow::kTitle).At(0, -35);
    }
    Indexed(result.AddImage("CoinIcon", "coin"), R::kCoinIcon).Size(56, 56).At(-140, 10);
    Indexed(result.AddLabel("Coins", kUnwritten, 40), R::kCoins).At(-60, 10);
    Indexed(result.AddImage("DiamondIcon", "diamond"), R::kDiamondIcon).Size(56, 56).At(60, 10);
    Indexed(result.AddLabel("Diamonds", kUnwritten, 40), R::kDiamonds).At(140, 10);
    Indexed(result.AddButton("PlayAgain", "PLAY AGAIN"), R::kPlayAgain)
        .Size(280, 64)
        .At(160, -180)
        .OnClick(Send(run, Over::PlayAgain));
    // Between the frame's lower edge and the buttons.
    Indexed(result.AddLabel("Score", kUnwritten, 32), R::kScore).Size(600, 50).At(0, -103);
    // Why a lost run ended, where a won run shows its missions.
    run.LossReasonText = Indexed(result.AddLabel("LossReason", "", 40), R::kLossReason)
                             .Size(640, 60)
                             .At(0, 100)
                             .Tint(kGold)
                             .Get<Text>();
    run.GameOverPanel = over.object();
}

// What the resume costs against the coins there are, and the ways on without paying: back to
// the offer, a new run for free, or the menu (where the store sells coins).
void BuildCoinsMessage(UiNode canvas, GamePlayUI& run) {
    UiNode message = Indexed(canvas.AddPanel("CoinsNotAvailable", Color::Bytes(10, 10, 20, 160)),
                             drivingcanvas::kCoinsMessage);
    // On a card of its own, which hides the pause menu's buttons beneath.
    message.AddImage("Card", "panel", Color::Bytes(32, 46, 78)).Size(980, 340).At(0, -40);
    message.AddLabel("Message", "Not enough coins", 44).Size(900, 60).At(0, 60);
    run.CoinsNeededText =
        message.AddLabel("Needed", kUnwritten, 30).Size(900, 44).At(0, 5).Tint(kGold).Get<Text>();
    message.AddButton("Ok", "BACK")
        .Main()
        .Size(240, 60)
        .At(-270, -80)
        .OnClick(Bind(&run, &GamePlayUI::HideCoinsNotAvailable));
    message.AddButton("Restart", "RESTART")
        .Size(240, 60)
        .At(0, -80)
        .OnClick(Bind(&run, &GamePlayUI::HideCoinsNotAvailable))
        .OnClick(Send(run, Pause::Restart));
    message.AddButton("Menu", "MAIN MENU")
        .Size(240, 60)
        .At(270, -80)
        .OnClick(Send(run, Pause::Menu));
    message.AddLabel("Hint", "WIN RUNS OR WATCH VIDEOS IN THE STORE FOR COINS", 24)
        .Size(900, 40)
        .At(0, -160)
        .Tint(kCaptionText);
    run.CoinsNotAvailablePanel = message.object();
}

// The HUD fades out while a panel over the road is up, and back in when none is.
void CoverHudUnderPanels(UiNode canvas) {
    auto& cover = *canvas.object()->AddComponent<HudCover>();
    cover.hud = canvas.Child(drivingcanvas::kControls).object()->AddComponent<CanvasGroup>();
    for (const int panel :
         {drivingcanvas::kPauseMenu, drivingcanvas::kSettings, drivingcanvas::kStartPanel,
          drivingcanvas::kGameOverPanel, drivingcanvas::kCoinsMessage}) {
        cover.panels.push_back(canvas.Child(panel).object());
    }
}

}  // namespace

GamePlayUI& BuildGamePlayHud(Player& player) {
    UiNode canvas = MakeCanvas("GamePlayCanvas");
    GamePlayUI& run = *canvas.object()->AddComponent<GamePlayUI>();
    BuildControls(canvas, run, player);
    BuildPauseMenu(canvas, run);
    BuildSettings(canvas, run);
    GameObject* startButton = BuildStartPanel(canvas, run);
    BuildGameOverPanel(canvas, run);
    BuildCoinsMessage(canvas, run);
    CoverHudUnderPanels(canvas);

    // Return and Space press START; then Space switches the siren, P and Escape (the back key)
    // pause and continue. A key reaches only what a click would; so does the pause a lost
    // focus presses.
    auto* keys = canvas.object()->AddComponent<KeyShortcuts>();
    const std::vector<GameObject*> pauseOrContinue{run.ContinueButton, run.SettingButton};
    keys->shortcuts = {{KeyCode::Return, {startButton}},
                       {KeyCode::Space, {startButton, run.HornTurnOnButton, run.HornTurnOffButton}},
                       {KeyCode::P, pauseOrContinue},
                       {KeyCode::Escape, pauseOrContinue}};
    keys->onFocusLost = {run.SettingButton};
    return run;
}

}  // namespace rd
