// GamePlayHud: the child order here is the one the run controller and the vehicle address.
#include "scenes/GamePlayHud.hpp"

#include "gameplay/GamePlayUI.hpp"
#include "gameplay/KeyShortcuts.hpp"
#include "gameplay/Player.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiBuilder.hpp"

namespace rd {

namespace {

constexpr Color kClear = Color::Bytes(0, 0, 0, 0);
constexpr Color kGold = Color::Bytes(250, 200, 40);
// What a text shows until the run controller writes it: no value the game could write itself.
constexpr const char* kUnwritten = "-";

// Child 0: speed, distance, pedals (2), siren, steering (4), time left, pause button.
void BuildControls(UiNode canvas, GamePlayUI& run, Player& player) {
    UiNode controls = canvas.AddPanel("Controls", kClear);
    player._TxtSPEED =
        controls.AddLabel("Speed", "0", 44).Anchor({0.5f, 1}).At(-110, -45).Get<Text>();
    player._TxtDIST =
        controls.AddLabel("Distance", "0.00", 44).Anchor({0.5f, 1}).At(110, -45).Get<Text>();

    UiNode pedals = controls.AddEmpty("Pedals").Anchor({1, 0}).Size(260, 160).At(-150, 100);
    pedals.AddButton("Brake", "BRAKE")
        .Size(110, 130)
        .At(-65, 0)
        .OnPress(Bind(&player, &Player::OnClick, 2))
        .OnRelease(Bind(&player, &Player::OnClick, 3));
    pedals.AddButton("Race", "RACE")
        .Size(110, 130)
        .At(65, 0)
        .OnPress(Bind(&player, &Player::OnClick, 0))
        .OnRelease(Bind(&player, &Player::OnClick, 1));

    // On the right edge, within the thumb's reach and clear of the vehicle and the pedals.
    UiNode siren = controls.AddEmpty("Siren").Anchor({1, 0.5f}).Size(130, 130).At(-110, 20);
    UiNode hornOn = siren.AddButton("HornOn").Stretch();
    hornOn.AddImage("Icon", "siren_off").Stretch(10);
    hornOn.OnClick(Bind(&player, &Player::TurnOnHorn));
    UiNode hornOff = siren.AddButton("HornOff").Stretch();
    hornOff.AddImage("Icon", "siren_on").Stretch(10);
    hornOff.OnClick(Bind(&player, &Player::TurnOffHorn));
    player.HornTurnOnGo = run.HornTurnOnButton = hornOn.object();
    player.HornTurnOffGo = run.HornTurnOffButton = hornOff.object();

    UiNode steering = controls.AddEmpty("Steering").Anchor({0, 0}).Size(280, 160).At(160, 100);
    UiNode left = steering.AddButton("Left").Size(120, 130).At(-70, 0);
    left.AddImage("Icon", "arrow_left").Stretch(20);
    left.OnPress(Bind(&player, &Player::OnClick, 4)).OnRelease(Bind(&player, &Player::OnClick, 5));
    UiNode right = steering.AddButton("Right").Size(120, 130).At(70, 0);
    right.AddImage("Icon", "arrow_right").Stretch(20);
    right.OnPress(Bind(&player, &Player::OnClick, 6)).OnRelease(Bind(&player, &Player::OnClick, 7));

    run.TimeValueText =
        controls.AddLabel("Time", kUnwritten, 40).Anchor({0, 1}).At(110, -45).Get<Text>();
    run.SettingButton = controls.AddButton("Pause", "II")
                            .Anchor({1, 1})
                            .Size(90, 90)
                            .At(-70, -60)
                            .OnClick(Bind(&run, &GamePlayUI::GameOverClick, 3))
                            .object();
}

// Child 1: continue (its label shows the resume offer), settings, restart, menu.
void BuildPauseMenu(UiNode canvas, GamePlayUI& run) {
    UiNode pause = canvas.AddPanel("PauseMenu").Closed();
    pause.AddLabel("Title", "PAUSED", 56).At(0, 200);
    UiNode resume = pause.AddButton("Continue", "Continue").Size(300, 60).At(0, 90);
    resume.OnClick(Bind(&run, &GamePlayUI::GamePauseClick, 0));
    run.ContinueButton = resume.object();
    run.ResumeContinueText = resume.Child(0).Get<Text>();
    pause.AddButton("Settings", "SETTINGS")
        .Size(300, 60)
        .At(0, 10)
        .OnClick(Bind(&run, &GamePlayUI::GamePauseClick, 1));
    pause.AddButton("Restart", "RESTART")
        .Size(300, 60)
        .At(0, -70)
        .OnClick(Bind(&run, &GamePlayUI::GamePauseClick, 2));
    pause.AddButton("Menu", "MAIN MENU")
        .Size(300, 60)
        .At(0, -150)
        .OnClick(Bind(&run, &GamePlayUI::GamePauseClick, 3));
}

// Child 2: under "Rows", row 0 steering and row 1 accelerator; each row's child 1 is the
// switch whose child 0 shows the mode.
void BuildSettings(UiNode canvas, GamePlayUI& run) {
    UiNode settings = canvas.AddPanel("Settings").Closed();
    UiNode rows = settings.AddEmpty("Rows").Size(600, 200).At(0, 60);
    const char* names[2] = {"STEERING", "ACCELERATOR"};
    for (int row = 0; row < 2; ++row) {
        UiNode line = rows.AddEmpty(names[row]).Size(600, 80).At(0, 50 - row * 100.0f);
        line.AddLabel("Label", names[row], 32).At(-150, 0);
        line.AddButton("Mode", kUnwritten)
            .Size(220, 64)
            .At(150, 0)
            .OnClick(Bind(&run, &GamePlayUI::GameSettingClick, row));
    }
    settings.AddButton("Close", "CLOSE")
        .Size(240, 60)
        .At(0, -160)
        .OnClick(Bind(&run, &GamePlayUI::GameSettingClick, 2));
}

void BuildStartPanel(UiNode canvas, GamePlayUI& run) {
    UiNode start = canvas.AddPanel("StartPanel");
    start.AddLabel("Title", "REACH THE ACCIDENT SITE", 48).At(0, 150);
    run.TimeLimitText = start.AddLabel("TimeLimit", kUnwritten, 64).At(0, 40).Get<Text>();
    start.AddButton("Start", "START")
        .Size(300, 80)
        .At(0, -120)
        .OnClick(Bind(&run, &GamePlayUI::HideStartScreen));
    run.StartPanel = start.object();
}

// Child 0 shows after a win; child 1 is the result block: main button (2) with its label,
// the win-only stars (3), coins (5) and diamonds (7), and play again.
void BuildGameOverPanel(UiNode canvas, GamePlayUI& run) {
    UiNode over = canvas.AddPanel("GameOverPanel");
    over.AddLabel("WinBanner", "MISSION COMPLETE", 40)
        .Anchor({0.5f, 1})
        .At(0, -70)
        .Tint(kGold)
        .Closed();
    UiNode result = over.AddEmpty("Result").Size(700, 460);
    run.GameOverText = result.AddLabel("Headline", kUnwritten, 64).At(0, 180).Get<Text>();
    result.AddImage("Frame", "panel", Color::Bytes(255, 255, 255, 40)).Size(640, 220).At(0, 40);
    UiNode main = result.AddButton("Main", kUnwritten).Size(280, 64).At(-160, -180);
    main.OnClick(Bind(&run, &GamePlayUI::GameOverClick, 0));
    UiNode stars = result.AddEmpty("WinOnly").Size(300, 80).At(0, 100).Closed();
    for (int i = 0; i < 3; ++i) {
        stars.AddImage("Star", "star_yellow").Size(70, 70).At(-90 + i * 90.0f, 0);
    }
    result.AddImage("CoinIcon", "coin").Size(56, 56).At(-140, 10);
    result.AddLabel("Coins", kUnwritten, 40).At(-60, 10);
    result.AddImage("DiamondIcon", "diamond").Size(56, 56).At(60, 10);
    result.AddLabel("Diamonds", kUnwritten, 40).At(140, 10);
    result.AddButton("PlayAgain", "PLAY AGAIN")
        .Size(280, 64)
        .At(160, -180)
        .OnClick(Bind(&run, &GamePlayUI::GameOverClick, 2));
    run.GameOverPanel = over.object();
}

void BuildCoinsMessage(UiNode canvas, GamePlayUI& run) {
    UiNode message = canvas.AddPanel("CoinsNotAvailable", Color::Bytes(10, 10, 20, 220));
    message.AddLabel("Message", "Not enough coins", 44).At(0, 40);
    message.AddButton("Ok", "OK")
        .Size(200, 60)
        .At(0, -80)
        .OnClick(Bind(&run, &GamePlayUI::HideCoinsNotAvailable));
    run.CoinsNotAvailablePanel = message.object();
}

}  // namespace

GamePlayUI& BuildGamePlayHud(Player& player) {
    UiNode canvas = MakeCanvas("GamePlayCanvas");
    GamePlayUI& run = *canvas.object()->AddComponent<GamePlayUI>();
    BuildControls(canvas, run, player);
    BuildPauseMenu(canvas, run);
    BuildSettings(canvas, run);
    BuildStartPanel(canvas, run);
    BuildGameOverPanel(canvas, run);
    BuildCoinsMessage(canvas, run);

    // Space switches the siren; P and Escape (the back key) pause and continue.
    auto* keys = canvas.object()->AddComponent<KeyShortcuts>();
    const std::vector<GameObject*> pauseOrContinue{run.ContinueButton, run.SettingButton};
    keys->shortcuts = {{KeyCode::Space, {run.HornTurnOnButton, run.HornTurnOffButton}},
                       {KeyCode::P, pauseOrContinue},
                       {KeyCode::Escape, pauseOrContinue}};
    return run;
}

}  // namespace rd
