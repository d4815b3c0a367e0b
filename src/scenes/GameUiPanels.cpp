// GameUiPanels: the menu's top bar and its smaller screens: main menu, settings, game mode,
// loading, exit and the shop's message.
#include <string>

#include "menus/GameUi.hpp"
#include "menus/layout/LoadingLayout.hpp"
#include "menus/layout/MainMenuLayout.hpp"
#include "menus/layout/NotEnoughLayout.hpp"
#include "menus/layout/TopBarLayout.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "profile/EndlessBest.hpp"
#include "scenes/GameUiScreens.hpp"
#include "scenes/MenuScenery.hpp"

namespace rd {

namespace {

using namespace palette;

// A counter pill of the top bar: icon, number, and a "+" that opens the store on it.
UiNode CounterPill(UiNode bar, std::string name, std::string_view icon, float x, GameUi& menu,
                   MenuCommand command, Text*& counter) {
    // The callers place the pills at x 120 and 370; at 230 wide they stand 20 apart, so a wider
    // pill needs a new offset too.
    UiNode pill = Card(bar, std::move(name), 230, 54, Color::Bytes(8, 14, 28, 220));
    pill.Anchor({0, 0.5f}).At(x, 0);
    pill.AddImage("Icon", icon).Size(44, 44).Anchor({0, 0.5f}).At(8, 0);
    // The counter is a reference to the caller's pointer, so this assignment fills
    // GameUi::TotalCoins or GameUi::TotalDiamonds directly. The menu can then rewrite the number
    // without searching for the label; "0" is only what it starts with.
    counter = pill.AddLabel("Count", "0", 30)
                  .Size(120, 44)
                  .Anchor({0, 0.5f})
                  .At(58, 0)
                  .Align(TextAnchor::MiddleLeft)
                  .Get<Text>();
    ActionButton(pill, "Add", "+", 44, 44, kGreen, 34)
        .Anchor({1, 0.5f})
        .At(-6, 0)
        .OnClick(Bind(&menu, &GameUi::OnCommand, command));
    return pill;
}

}  // namespace

// Anchored to both top corners with a width of 0, the bar spans the canvas and is 84 high. Its
// children are coins, diamonds, fuel gauge, bottle row, settings and back, each declared at an
// index from the topbar constants. Inserting a child between them shifts all that follow.
UiNode BuildTopBar(UiNode canvas, GameUi& menu) {
    UiNode bar = canvas.AddImage("TopBar", "none", Color::Bytes(10, 16, 32, 200))
                     .Anchors({0, 1}, {1, 1})
                     .Pivot({0.5f, 1})
                     .Size(0, 84)
                     .At(0, 0);
    CounterPill(bar, "Coins", "coin", 120, menu, MenuCommand::BuyCoins, menu.TotalCoins)
        .ExpectIndex(topbar::kCoins);
    CounterPill(bar, "Diamonds", "diamond", 370, menu, MenuCommand::BuyDiamonds, menu.TotalDiamonds)
        .ExpectIndex(topbar::kDiamonds);

    // The gauge's frame is the button; the bottles stand over it in five slots.
    constexpr float kGaugeRight = -180;
    UiNode gauge = ActionButton(bar, "Fuel", "", 300, 58, Color::Bytes(8, 14, 28, 220));
    gauge.Anchor({1, 0.5f}).At(kGaugeRight, 0).ExpectIndex(topbar::kFuel);
    gauge.OnClick(Bind(&menu, &GameUi::OnCommand, MenuCommand::FuelInfo));
    gauge.AddLabel("Caption", "FUEL", 20).Size(64, 30).Anchor({0, 0.5f}).At(10, 0).Tint(kPale);
    // The row is a sibling of the gauge, not its child, and is placed from the same kGaugeRight so
    // that the two move together when that value changes.
    UiNode row = bar.AddEmpty("FuelRow").Anchor({1, 0.5f}).Size(220, 50).At(kGaugeRight - 10, 0);
    row.ExpectIndex(topbar::kFuelRow);
    // Two runs of bottles share the same slots: the places below kFirstFullBottle are empty
    // bottles and the rest are full ones. Both are built here, and nothing in this loop looks at
    // how much fuel there is.
    for (int place = 0; place < topbar::kBottlePlaces; ++place) {
        const bool full = place >= topbar::kFirstFullBottle;
        // The remainder folds both runs onto the five slots: places 2 and 7 both give slot 2, at x
        // 8 + 42 * 2 = 92, so a full bottle lies exactly over its empty one.
        const int slot = place % topbar::kTankSize;
        UiNode bottle =
            row.AddImage("Bottle" + std::to_string(place), full ? "bottle_full" : "bottle_empty")
                .Size(34, 46)
                .Anchor({0, 0.5f})
                .At(8 + 42.0f * static_cast<float>(slot), 0);
        bottle.Get<Image>()->SetRaycastTarget(false);  // a press lands on the gauge
        bottle.ExpectIndex(place);
    }

    ActionButton(bar, "Settings", "SETTINGS", 150, 54, kBlue, 22)
        .Anchor({1, 0.5f})
        .At(-14, 0)
        .OnClick(Bind(&menu, &GameUi::OnCommand, MenuCommand::Setting))
        .ExpectIndex(topbar::kSettings);
    UiNode back = ActionButton(bar, "Back", "", 84, 54, kRed);
    back.Anchor({0, 0.5f}).At(14, 0).ExpectIndex(topbar::kBack);
    back.OnClick(Bind(&menu, &GameUi::OnCommand, MenuCommand::Back));
    // The back button has an empty caption and shows this arrow instead; the arrow leaves the
    // press to the button beneath.
    back.AddImage("Icon", "arrow_left").Size(40, 40).Get<Image>()->SetRaycastTarget(false);
    return bar;
}

// The greeting is the only node here with a declared child index, so it is added first; the rest
// may be rearranged freely. Every button goes through GameUi::OnCommand and differs only in the
// command it carries.
UiNode BuildMainMenu(UiNode canvas, GameUi& menu) {
    UiNode panel = ScreenPanel(canvas, "MainMenu", Color::Bytes(6, 10, 20, 90));
    panel.AddLabel("Greeting", "Welcome", 30)
        .Size(700, 50)
        .Anchor({0, 1})
        .At(40, -24)
        .Align(TextAnchor::MiddleLeft)
        .ExpectIndex(mainmenu::kGreeting);
    // On the left, clear of the car driving down the middle of the road behind the menu.
    AppearAfter(panel.AddLabel("Title", "RESCUE DRIVE", 76)
                    .Size(620, 100)
                    .Anchor({0, 1})
                    .At(40, -90)
                    .Align(TextAnchor::MiddleLeft)
                    .Shadow(),
                0.1f);
    // The longer delay, 0.35 against the title's 0.1, brings the tagline in after the title.
    AppearAfter(panel.AddLabel("Tagline", "EVERY SECOND COUNTS", 28)
                    .Size(620, 44)
                    .Anchor({0, 1})
                    .At(44, -190)
                    .Align(TextAnchor::MiddleLeft)
                    .Tint(kGold)
                    .Shadow(Color::Bytes(0, 0, 0, 220)),
                0.35f);
    // Shortens the bindings below. The lambda is needed only while this function runs: what it
    // returns is bound to the menu itself, not to the lambda.
    const auto command = [&menu](MenuCommand command) {
        return Bind(&menu, &GameUi::OnCommand, command);
    };
    // PLAY sends the same command as the CAREER card of the game mode screen, so both lead the
    // same way.
    ActionButton(panel, "Play", "PLAY", 380, 96, kOrange, 48)
        .At(0, -40)
        .Main()
        .OnClick(command(MenuCommand::Location));
    ActionButton(panel, "Garage", "GARAGE", 260, 70, kBlue, 28)
        .At(-140, -160)
        .OnClick(command(MenuCommand::ShopCar));
    ActionButton(panel, "GameMode", "GAME MODE", 260, 70, kBlue, 28)
        .At(140, -160)
        .OnClick(command(MenuCommand::GameMode));
    ActionButton(panel, "Settings", "SETTINGS", 200, 56, Color::Bytes(60, 70, 96), 22)
        .Anchor({0, 0})
        .At(130, 50)
        .OnClick(command(MenuCommand::Setting));
    ActionButton(panel, "Exit", "EXIT", 160, 56, kRed, 22)
        .Anchor({1, 0})
        .At(-110, 50)
        .OnClick(command(MenuCommand::Exit));
    // Over the inset camera that circles the player's vehicle.
    namespace Inset = menuscenery;
    // The inset's upper edge, in the same screen fractions that anchors use. The caption takes
    // this for both of its vertical anchors and a bottom pivot, so it stands on that edge, and its
    // width of 0 adds nothing to the inset's own width. It follows when the menuscenery constants
    // change.
    const float top = Inset::kInsetY + Inset::kInsetHeight;
    panel.AddImage("InsetCaption", "none", Color::Bytes(8, 14, 28, 220))
        .Anchors({Inset::kInsetX, top}, {Inset::kInsetX + Inset::kInsetWidth, top})
        .Pivot({0.5f, 0})
        .Size(0, 34)
        .AddLabel("Text", "YOUR VEHICLE", 20)
        .Stretch()
        .Tint(kGold);
    return panel;
}

// Builds the rows from a table: each gets a caption, a button that sends its command, and a slot
// in GameUi that keeps the button's label so that the menu can write the current mode there.
UiNode BuildSettings(UiNode canvas, GameUi& menu) {
    UiNode panel = ScreenPanel(canvas, "Settings", kDim);
    UiNode card = Card(panel, "Card", 620, 580).At(0, -30);
    card.AddLabel("Title", "SETTINGS", 44).Anchor({0.5f, 1}).At(0, -50);
    // One setting. The label is a pointer to a member of GameUi, so a new row needs a command and
    // a Text field there as well as an entry in the table.
    struct Row {
        const char* name;
        const char* caption;
        MenuCommand command;
        Text* GameUi::*label;
    };
    const Row rows[] = {
        {"Steering", "STEERING", MenuCommand::Tilt, &GameUi::SteeringText},
        {"Acceleration", "ACCELERATION", MenuCommand::Manual, &GameUi::AccelerationText},
        {"Music", "MUSIC", MenuCommand::Music, &GameUi::MusicText},
        {"Sound", "SOUND", MenuCommand::Sound, &GameUi::SoundText},
        {"Graphics", "GRAPHICS", MenuCommand::Graphics, &GameUi::GraphicsText}};
    // Five rows between the title and BACK, a little apart.
    constexpr float kRowStep = 68;
    // The rows fall at y 140, 72, 4, -64 and -132. A sixth would come at -200 and run into the
    // BACK button, so the card must grow before the table does.
    float y = 140;
    for (const Row& row : rows) {
        UiNode line = card.AddEmpty(row.name).Size(540, kRowStep).At(0, y);
        line.AddLabel("Caption", row.caption, 28)
            .Size(260, 60)
            .Anchor({0, 0.5f})
            .Align(TextAnchor::MiddleLeft)
            .Tint(kPale);
        // Every row starts with the caption "TOUCH", also those for music or graphics; the real
        // mode has to be written through the label stored below.
        UiNode mode = ActionButton(line, "Mode", "TOUCH", 220, 64, kBlue, 28).Anchor({1, 0.5f});
        mode.OnClick(Bind(&menu, &GameUi::OnCommand, row.command));
        // Child 0 of the button is its caption. This picks it by position, so nothing may be put
        // in front of it.
        menu.*row.label = mode.Child(0).Get<Text>();
        y -= kRowStep;
    }
    ActionButton(card, "Back", "BACK", 220, 64, kOrange)
        .Anchor({0.5f, 0})
        .At(0, 50)
        .OnClick(Bind(&menu, &GameUi::OnCommand, MenuCommand::Back));
    // Only a developer's build of the screen offers the money command; no player sees it.
    if (GameUi::developerCommands) {
        // Placed on the panel's corner rather than in the card, so the settings themselves are
        // laid out the same with or without it.
        ActionButton(panel, "DevMoney", "DEV: 100000", 220, 50, Color::Bytes(120, 40, 160), 20)
            .Anchor({1, 0})
            .At(-130, 40)
            .OnClick(Bind(&menu, &GameUi::TestButtonClicked));
    }
    return panel;
}

// Three ways to play: the career through the cities, an endless run with the player's best to
// beat, or straight to the garage. The menu scene is built anew after every run, so the best
// shown is always the latest.
UiNode BuildGameMode(UiNode canvas, GameUi& menu) {
    UiNode panel = ScreenPanel(canvas, "GameMode", kDim);
    panel.AddLabel("Title", "GAME MODE", 52).Size(800, 70).Anchor({0.5f, 1}).At(0, -120);
    // The text is a std::string because the endless card's is put together at run time; the other
    // strings are literals. The colour serves both the band and the button.
    struct Mode {
        const char* name;
        const char* title;
        std::string text;
        const char* button;
        MenuCommand command;
        Color color;
    };
    // Read once while the screen is built; the card's text is not refreshed after that.
    const EndlessBest best = ReadEndlessBest();
    // The cast drops any fraction of the best distance, so 1234.9 shows as "1234 m". The counts of
    // cities, levels, missions and vehicles are typed into the text and must be edited by hand
    // when those change.
    const Mode modes[] = {
        {"Career", "CAREER", "4 cities, 10 levels each,\n3 missions per level", "PLAY",
         MenuCommand::Location, kOrange},
        {"Endless", "ENDLESS",
         "Best: " + std::to_string(static_cast<long long>(best.distance)) +
             " m\nBest score: " + std::to_string(best.score),
         "PLAY", MenuCommand::Endless, kGreen},
        {"Garage", "GARAGE", "16 rescue vehicles:\nfire trucks to police cars", "OPEN",
         MenuCommand::ShopCar, kBlue},
    };
    // The cards stand at x -410, 0 and 410, which leaves 50 between cards 360 wide. The start
    // value centres exactly three; another mode needs a new start and step.
    float x = -410;
    for (const Mode& mode : modes) {
        UiNode card = Card(panel, mode.name, 360, 360, kCardLight).At(x, -50);
        // Anchored to the card's two top corners with a width of 0, so the strip is as wide as the
        // card and 12 high.
        card.AddImage("Band", "none", mode.color)
            .Anchors({0, 1}, {1, 1})
            .Pivot({0.5f, 1})
            .Size(0, 12);
        card.AddLabel("Title", mode.title, 44).Anchor({0.5f, 1}).At(0, -60);
        card.AddLabel("Text", mode.text, 24).Size(330, 90).At(0, 10).Tint(kPale);
        ActionButton(card, "Go", mode.button, 220, 66, mode.color)
            .Anchor({0.5f, 0})
            .At(0, 46)
            .OnClick(Bind(&menu, &GameUi::OnCommand, mode.command));
        x += 410;
    }
    return panel;
}

// Takes no menu because it has no buttons. The frame is added first and the fill inside it, both
// at declared child indices, so that the bar can be found and moved on from outside.
UiNode BuildLoading(UiNode canvas) {
    UiNode panel = ScreenPanel(canvas, "Loading", Color::Bytes(6, 10, 20, 200));
    UiNode frame = panel.AddImage("BarFrame", "panel", Color::Bytes(46, 58, 84))
                       .Size(760, 40)
                       .Anchor({0.5f, 0})
                       .At(0, 150)
                       .ExpectIndex(loading::kBarFrame);
    // The margin of 5 leaves a fill of 750 by 30 inside the frame of 760 by 40.
    UiNode fill =
        frame.AddImage("Fill", "panel", kOrange).Stretch(5).ExpectIndex(loading::kBarFill);
    auto* bar = fill.Get<Image>();
    // Progress is shown by the fill amount, from 0 for empty to 1 for full, and not by resizing
    // the image, so the type must be Filled for the amount to have an effect.
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(FillMethod::Horizontal);
    bar->SetFillAmount(0);
    panel.AddLabel("Title", "LOADING", 64).Size(600, 90).Anchor({0.5f, 0}).At(0, 230);
    panel.AddLabel("Tip", "TIP: SWITCH THE SIREN ON AND THE TRAFFIC MAKES WAY", 26)
        .Size(1000, 40)
        .Anchor({0.5f, 0})
        .At(0, 90)
        .Tint(kPale);
    return panel;
}

// Asks before leaving. Both answers go to GameUi::OnCommand as commands of their own, so this
// screen neither quits nor closes anything itself.
UiNode BuildExit(UiNode canvas, GameUi& menu) {
    UiNode panel = ScreenPanel(canvas, "Exit", kDim);
    UiNode card = Card(panel, "Card", 620, 320);
    card.AddLabel("Question", "DO YOU WANT TO EXIT?", 40).Size(560, 60).At(0, 70);
    ActionButton(card, "Yes", "YES", 200, 70, kRed)
        .At(-120, -70)
        .OnClick(Bind(&menu, &GameUi::OnCommand, MenuCommand::ExitYes));
    // NO is the button marked as the main one, not YES.
    ActionButton(card, "No", "NO", 200, 70, kGreen)
        .At(120, -70)
        .Main()
        .OnClick(Bind(&menu, &GameUi::OnCommand, MenuCommand::ExitNo));
    return panel;
}

// The shop's message: the text is the first child of the board.
UiNode BuildCoinsDiamondsMessage(UiNode canvas, GameUi& menu) {
    // Stretched over the whole canvas, so the dim colour covers everything behind the board while
    // the message is up.
    UiNode panel = canvas.AddImage("NotEnoughCoinsDiamonds", "none", kDim).Stretch();
    UiNode board = Card(panel, "Board", 760, 300).ExpectIndex(notenough::kBoard);
    board.AddLabel("Message", "NOT ENOUGH COINS/DIAMONDS AVAILABLE", 32)
        .Size(700, 120)
        .At(0, 40)
        .ExpectIndex(notenough::kText);
    ActionButton(board, "Close", "OK", 200, 64, kOrange)
        .At(0, -90)
        .ExpectIndex(notenough::kOk)
        .Main()
        .OnClick(Bind(&menu, &GameUi::HideNotEnoughCoinsDiamondsPanel));
    // Closed once all its parts are in place, so the message starts hidden; its OK button hides it
    // again through HideNotEnoughCoinsDiamondsPanel.
    panel.Closed();
    return panel;
}

}  // namespace rd
