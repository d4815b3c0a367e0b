// Menu screen machine: the first screen, "Back" from every screen, overlays, Escape, commands.
#include <gtest/gtest.h>

#include "MenuFixture.hpp"
#include "menus/RenderScaleSetting.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/RenderScale.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "profile/GameShop.hpp"
#include "profile/SaveSlot.hpp"
#include "profile/SoundSwitches.hpp"

namespace rd {
namespace {

using GameUiScreens = MenuFixture;

// Which panel object each menu screen shows.
const char* PanelName(Scr screen) {
    switch (screen) {
        case Scr::MenuScr:
            return "MainMenu";
        case Scr::ShopScr:
            return "Shop";
        case Scr::SettingScr:
            return "Settings";
        case Scr::GameModeScr:
            return "GameMode";
        case Scr::GameLocScr:
            return "CitySelection";
        case Scr::GameLoading:
            return "Loading";
        // The exit question runs under this value; the tests below tap its Yes and No buttons
        // while the screen is GameBitCoin.
        case Scr::GameBitCoin:
            return "Exit";
        case Scr::GameInAppScr:
            return "Store";
        case Scr::WelcomeScr:
            return "Welcome";
        case Scr::CityMapScr:
            return "CityMap";
        case Scr::MissionsScr:
            return "Missions";
        case Scr::FuelInfoScr:
            return "FuelInfo";
        // Screens without a menu panel, such as GamePauseScr, end here with an empty name.
        default:
            return "";
    }
}

TEST_F(GameUiScreens, AFreshStartOpensTheMainMenuWithTheGreetingAndNoTopBar) {
    PrepareGuestProfile();
    GameUi::GameScr = Scr::ShopScr;                     // what the driving scene may leave
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);  // as a run keeps it
    Open();
    EXPECT_EQ(GameUi::GameScr, Scr::MenuScr);
    EXPECT_EQ(OpenPanel(), "MainMenu");
    EXPECT_EQ(Label("GameUi/MainMenu/Greeting"), "Welcome Sam");
    EXPECT_TRUE(Debug::Captured("Welcome Sam"));
    EXPECT_FALSE(Shown("GameUi/TopBar"));
    // The default of -1 tells a stored 0 from a missing key, which a default of 0 would hide.
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerWonLastGame", -1), 0) << "stored when missing";
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting) << "the idle menu may lock";
}

TEST_F(GameUiScreens, AfterAWonRunTheMenuOpensOnTheCityMapWithTheTopBar) {
    PrepareGuestProfile();
    // The flag has to be in the store before the scene opens, because the menu picks its first
    // screen at the start.
    PlayerPrefs::SetInt("PlayerWonLastGame", 1);
    Open();
    EXPECT_EQ(GameUi::GameScr, Scr::CityMapScr);
    EXPECT_EQ(OpenPanel(), "CityMap");
    EXPECT_TRUE(Shown("GameUi/TopBar"));
}

TEST_F(GameUiScreens, TheMenuPlaysItsMusicAndClicks) {
    PrepareGuestProfile();
    Open();
    // The music source is a static handle, so it is checked before the lines below read through
    // it.
    ASSERT_TRUE(GameUi::MusicBG);
    EXPECT_TRUE(GameUi::MusicBG->isPlaying());
    EXPECT_TRUE(GameUi::MusicBG->loop());
    EXPECT_FLOAT_EQ(GameUi::MusicBG->volume(), GameShop::IS().MusicValue);
    Tap("GameUi/MainMenu/GameMode");
    EXPECT_TRUE(menu->MusicClickShort->isPlaying());
}

TEST_F(GameUiScreens, EveryBackRowLandsWhereItShould) {
    // One row holds the screen to start on and the screen that "Back" must lead to.
    struct Row {
        Scr from;
        Scr lands;
    };
    // The last two rows lead to themselves: on the main menu and on the exit question "Back"
    // changes nothing.
    const Row rows[] = {
        {Scr::ShopScr, Scr::MissionsScr},   {Scr::GameModeScr, Scr::MenuScr},
        {Scr::GameLocScr, Scr::MenuScr},    {Scr::WelcomeScr, Scr::GameLocScr},
        {Scr::CityMapScr, Scr::GameLocScr}, {Scr::MissionsScr, Scr::CityMapScr},
        {Scr::MenuScr, Scr::MenuScr},       {Scr::GameBitCoin, Scr::GameBitCoin},
    };
    PrepareGuestProfile();
    Open();
    for (const Row& row : rows) {
        GoTo(row.from);
        ASSERT_EQ(GameUi::GameScr, row.from) << PanelName(row.from);
        // Clearing the flag first ties its later value to this row's "Back". It is read before
        // Settle, so no later frame can have changed it.
        GameUi::isUpdateMissionScreen = false;
        // The command goes straight to the menu because the top bar with its arrow is not shown on
        // the main menu, which is one of the rows.
        menu->OnClick("Back");
        EXPECT_EQ(GameUi::isUpdateMissionScreen, row.from == Scr::ShopScr)
            << "only the way back from the shop asks the missions to redraw";
        Settle();
        EXPECT_EQ(GameUi::GameScr, row.lands) << "Back from " << PanelName(row.from);
        EXPECT_EQ(OpenPanel(), PanelName(row.lands)) << "Back from " << PanelName(row.from);
    }
}

// The table above already covers this step by command; here the real button is tapped, which
// checks that it is wired to that command.
TEST_F(GameUiScreens, TheTopBarsBackButtonTakesTheMapBackToTheCities) {
    PrepareGuestProfile();
    Open();
    GoTo(Scr::CityMapScr);
    Tap("GameUi/TopBar/Back");
    Settle();
    EXPECT_EQ(GameUi::GameScr, Scr::GameLocScr);
}

// The screen to return to is remembered when the first overlay opens and is left alone when a
// second one covers it. Map, store, settings and then Back therefore gives the map. If the store
// were remembered too, Back would land on an overlay that has no screen of its own behind it.
TEST_F(GameUiScreens, AnOverlayReturnsToTheScreenItCoversAndAnotherOverlayKeepsIt) {
    PrepareGuestProfile();
    Open();
    GoTo(Scr::CityMapScr);
    Tap("GameUi/TopBar/Diamonds/Add");  // the store, over the map
    Settle();
    EXPECT_EQ(GameUi::GameScr, Scr::GameInAppScr);
    Tap("GameUi/TopBar/Settings");  // settings over the store
    Settle();
    EXPECT_EQ(GameUi::GameScr, Scr::SettingScr);
    Tap("GameUi/Settings/Card/Back");
    Settle();
    EXPECT_EQ(GameUi::GameScr, Scr::CityMapScr) << "not the store: it was an overlay too";
    EXPECT_EQ(OpenPanel(), "CityMap");

    // A second round from the same map shows that the remembered screen still works after the
    // earlier chain of overlays.
    Tap("GameUi/TopBar/Fuel");
    Settle();
    EXPECT_EQ(GameUi::GameScr, Scr::FuelInfoScr);
    Tap("GameUi/FuelInfo/Card/Back");
    Settle();
    EXPECT_EQ(GameUi::GameScr, Scr::CityMapScr);
}

TEST_F(GameUiScreens, EscapeGoesToTheMainMenuFromEveryScreenAndToTheExitQuestionFromIt) {
    PrepareGuestProfile();
    Open();
    // The main menu is left out because Escape asks the exit question there, checked after the
    // loop. The loading screen is left out because it ignores the key.
    const Scr screens[] = {Scr::ShopScr,     Scr::SettingScr,   Scr::GameModeScr, Scr::GameLocScr,
                           Scr::GameBitCoin, Scr::GameInAppScr, Scr::WelcomeScr,  Scr::CityMapScr,
                           Scr::MissionsScr, Scr::FuelInfoScr};
    for (Scr screen : screens) {
        GoTo(screen);
        Key(KeyCode::Escape);
        Settle();
        EXPECT_EQ(GameUi::GameScr, Scr::MenuScr) << "Escape on " << PanelName(screen);
        EXPECT_EQ(OpenPanel(), "MainMenu") << "Escape on " << PanelName(screen);
    }
    Key(KeyCode::Escape);
    Settle();
    EXPECT_EQ(GameUi::GameScr, Scr::GameBitCoin);
    Tap("GameUi/Exit/Card/No");
    Settle();
    EXPECT_EQ(GameUi::GameScr, Scr::MenuScr);
}

// Over a not-enough message the back key closes it as its OK button does: the screen behind
// stays, and the top bar (back arrow, coins, settings) is back on every screen after it.
TEST_F(GameUiScreens, EscapeClosesANotEnoughMessageAsItsOkButtonDoes) {
    // A case names a refused purchase: the screen it happens on, the path of the button that
    // starts it and the path of the message it must open.
    struct Case {
        const char* name;
        Scr screen;
        const char* buy;
        const char* message;
    };
    const Case cases[] = {
        {"store", Scr::GameInAppScr, "GameUi/Store/BuyCity/AllCities",
         "GameUi/Store/NotEnoughDiamonds"},
        {"shop", Scr::ShopScr, "GameUi/Shop/Buy", "GameUi/NotEnoughCoinsDiamonds"},
    };
    PrepareGuestProfile();
    // With both balances at zero neither purchase can be paid for, so each case gets its message.
    // The profile is stored before the scene opens, so the menu starts from these values.
    GameShop::IS().mTotalCoins = 0;
    GameShop::IS().mTotalDiamonds = 0;
    GameShop::IS().CarSel = 2;  // sold for coins
    StoreProfile();
    Open();
    for (const Case& c : cases) {
        // The store is an overlay, so it is opened over the city map to have a screen behind it.
        // It opens on the diamonds, and the button for all cities sits on another sub-panel, which
        // is why the cities tab is tapped first.
        if (c.screen == Scr::GameInAppScr) {
            GoTo(Scr::CityMapScr);
            menu->OnClick("BuyDiamonds");
            Settle();
            Tap("GameUi/Store/CitiesTab");
        } else {
            GoTo(c.screen);
        }
        ASSERT_EQ(GameUi::GameScr, c.screen) << c.name;
        Tap(c.buy);
        ASSERT_TRUE(Shown(c.message)) << c.name;
        // The flag must be seen set while the message is open; otherwise finding it cleared after
        // Escape would prove nothing.
        ASSERT_TRUE(GameUi::HideTopBarPanel) << c.name;
        Key(KeyCode::Escape);
        Settle();
        EXPECT_FALSE(Shown(c.message)) << c.name;
        EXPECT_FALSE(GameUi::HideTopBarPanel) << c.name;
        EXPECT_EQ(GameUi::GameScr, c.screen) << c.name << ": the screen behind stays";
        EXPECT_TRUE(Shown("GameUi/TopBar/Back")) << c.name;
        // The flag is shared by the whole menu and outlives the message. If closing left it set,
        // the bar would stay hidden on the screens visited next, so four of them are walked
        // through.
        for (Scr next : {Scr::GameLocScr, Scr::WelcomeScr, Scr::CityMapScr, Scr::MissionsScr}) {
            GoTo(next);
            EXPECT_TRUE(Shown("GameUi/TopBar/Back")) << c.name << ", then " << PanelName(next);
            EXPECT_TRUE(Shown("GameUi/TopBar/Settings")) << c.name << ", then " << PanelName(next);
        }
        // With no message open the key has its usual meaning again. This also brings the menu back
        // to its main screen before the next case begins.
        Key(KeyCode::Escape);
        Settle();
        EXPECT_EQ(GameUi::GameScr, Scr::MenuScr) << c.name;
    }
}

TEST_F(GameUiScreens, ExitSavesAndAsksAndYesQuitsForgettingTheWonRun) {
    PrepareGuestProfile();
    // The stored win gives the quit something to forget. It also makes the menu open on the city
    // map, so the test has to send the "MainMenu" command before it can tap Exit.
    PlayerPrefs::SetInt("PlayerWonLastGame", 1);
    Open();
    // This amount exists only in memory until the exit command saves it.
    GameShop::IS().mTotalCoins = 4321;
    menu->OnClick("MainMenu");
    Settle();
    Tap("GameUi/MainMenu/Exit");
    Settle();
    EXPECT_EQ(GameUi::GameScr, Scr::GameBitCoin);
    EXPECT_FALSE(GameUi::saveDataToFirebaseDatabase) << "a guest uploads nothing";
    // Memory is set to zero and then read again from the store, so 4321 can only come back if the
    // exit command wrote it.
    GameShop::IS().mTotalCoins = 0;
    GameShop::IS().Open();
    EXPECT_EQ(GameShop::IS().mTotalCoins, 4321) << "exit saved the profile";
    Tap("GameUi/Exit/Card/Yes");
    EXPECT_TRUE(Application::isQuitting());
    // One more frame runs before the key is looked for, so that the work done on quitting has had
    // its turn.
    Frame();
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerWonLastGame"));
}

TEST_F(GameUiScreens, AFacebookPlayerAsksForAnUploadAtStartAndOnExit) {
    PrepareGuestProfile();
    // The login mode must be stored before the scene opens, because the upload is asked for at the
    // start.
    PlayerPrefs::SetString("LoginMode", "Facebook");
    Open();
    // The menu's cloud saver takes the request in the same frame and saves a second later;
    // with no cloud user id stored here, it says it skipped the save.
    EXPECT_FALSE(GameUi::saveDataToFirebaseDatabase);
    // Sixty-five frames are just over one second, long enough for the delayed save to come due and
    // leave its message.
    Frame(65);
    EXPECT_TRUE(Debug::Captured("Cloud save skipped: no cloud user id is stored"));
    // Cleared by hand so that a true value below can come only from the exit command. No frame may
    // run between that command and the check, since the cloud saver would take the request and
    // clear the flag.
    GameUi::saveDataToFirebaseDatabase = false;
    menu->OnClick("exit");
    EXPECT_TRUE(GameUi::saveDataToFirebaseDatabase);
}

TEST_F(GameUiScreens, TheSettingsSwitchTheModesAndSaveThem) {
    PrepareGuestProfile();
    // The two values are the opposite of what the taps below must leave. True for isSenser reads
    // as TILT and false for isAuto reads as MANUAL.
    GameShop::IS().isSenser = true;
    GameShop::IS().isAuto = false;
    StoreProfile();
    script->SetAcceleration({0, 0, -1});  // a phone's, lying face up
    Open();
    GoTo(Scr::SettingScr);
    EXPECT_EQ(Label("GameUi/Settings/Card/Steering/Mode/Text"), "TILT");
    EXPECT_EQ(Label("GameUi/Settings/Card/Acceleration/Mode/Text"), "MANUAL");
    Tap("GameUi/Settings/Card/Steering/Mode");
    Tap("GameUi/Settings/Card/Acceleration/Mode");
    EXPECT_EQ(Label("GameUi/Settings/Card/Steering/Mode/Text"), "TOUCH");
    EXPECT_EQ(Label("GameUi/Settings/Card/Acceleration/Mode/Text"), "AUTO");
    // Memory is given the wrong value before the profile is read back, so the false expected next
    // must come from the store and not from the tap's change in memory.
    GameShop::IS().isSenser = true;
    GameShop::IS().Open();
    EXPECT_FALSE(GameShop::IS().isSenser) << "saved";
    EXPECT_TRUE(GameShop::IS().isAuto);
}

// The switches live in keys of their own: the slot keeps its 297 keys, and the next start
// (here the profile read again from the store) finds them as they were left.
TEST_F(GameUiScreens, TheMusicAndSoundSwitchesAreKeptOutsideTheSlots) {
    PrepareGuestProfile();
    StoreProfile();
    Open();
    GoTo(Scr::SettingScr);
    EXPECT_EQ(Label("GameUi/Settings/Card/Music/Mode/Text"), "ON");
    EXPECT_EQ(Label("GameUi/Settings/Card/Sound/Mode/Text"), "ON");
    ASSERT_TRUE(GameUi::MusicBG && GameUi::MusicBG->isPlaying());
    Tap("GameUi/Settings/Card/Music/Mode");
    EXPECT_FALSE(GameUi::MusicBG->isPlaying()) << "the music stops at once";
    // It may still be sounding from the tap before, and would then pass for a click made by the
    // sound switch.
    menu->MusicClickShort->Stop();  // the music switch's own click
    Tap("GameUi/Settings/Card/Sound/Mode");
    EXPECT_FALSE(menu->MusicClickShort->isPlaying()) << "turning sound off is itself silent";
    EXPECT_EQ(Label("GameUi/Settings/Card/Music/Mode/Text"), "OFF");
    EXPECT_EQ(Label("GameUi/Settings/Card/Sound/Mode/Text"), "OFF");
    EXPECT_EQ(PlayerPrefs::GetInt("MusicOn", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("SoundOn", -1), 0);
    // The count catches an added or lost key, and the loop below looks for the two words anywhere
    // in a key's name, so a switch stored under a longer name is found too.
    EXPECT_EQ(SlotKeys("Guest").size(), 297u);
    for (const SlotKey& key : SlotKeys("Guest")) {
        EXPECT_EQ(key.key.find("Music"), std::string::npos) << key.key;
        EXPECT_EQ(key.key.find("Sound"), std::string::npos) << key.key;
    }

    // Both switches are turned on in memory first, so finding them off after InitShop shows that
    // it read the stored keys.
    GameShop::IS().isMusic = GameShop::IS().isSound = true;  // a new process's values
    GameShop::IS().InitShop();
    EXPECT_FALSE(GameShop::IS().isMusic);
    EXPECT_FALSE(GameShop::IS().isSound);
    // With the sound still off, the music alone can be turned on again; the two switches do not
    // depend on each other.
    Tap("GameUi/Settings/Card/Music/Mode");
    EXPECT_TRUE(GameUi::MusicBG->isPlaying());
    EXPECT_EQ(PlayerPrefs::GetInt("MusicOn", -1), 1);
}

// The graphics row steps through the render scales; the choice is the renderer's at once and is
// kept in a key of its own, which the next start reads back.
TEST_F(GameUiScreens, TheGraphicsRowStepsThroughTheScalesAndIsKeptAcrossStarts) {
    // The renderer's choice is shared by the whole process and is not part of the profile, so the
    // test sets its own starting point and puts a fixed scale back at the end.
    RenderScale::Set(RenderScaleChoice::Auto());
    PrepareGuestProfile();
    StoreProfile();
    Open();
    GoTo(Scr::SettingScr);
    const std::string row = "GameUi/Settings/Card/Graphics/Mode";
    EXPECT_EQ(Label(row + "/Text"), "AUTO");
    // The stored number is the scale as a whole percentage, so 0.75 is kept as 75. Zero stands for
    // the automatic choice, and the default of -1 used in the loop tells it from a missing key.
    const struct {
        const char* label;
        RenderScaleChoice choice;
        int stored;
    } steps[] = {{"100%", RenderScaleChoice::Fixed(1), 100},
                 {"75%", RenderScaleChoice::Fixed(0.75f), 75},
                 {"50%", RenderScaleChoice::Fixed(0.5f), 50},
                 {"AUTO", RenderScaleChoice::Auto(), 0}};
    // Four taps make one full round: from AUTO through 100%, 75% and 50% back to AUTO.
    for (const auto& step : steps) {
        Tap(row);
        EXPECT_EQ(Label(row + "/Text"), step.label);
        EXPECT_EQ(RenderScale::choice(), step.choice) << step.label;
        EXPECT_EQ(PlayerPrefs::GetInt(kRenderScaleKey, -1), step.stored) << step.label;
    }
    // Two more taps go from AUTO to 100% and then 75%, so the store holds 75 when the setting is
    // loaded below.
    Tap(row);
    Tap(row);
    EXPECT_EQ(SlotKeys("Guest").size(), 297u) << "not in the slot";
    EXPECT_EQ(LoadRenderScaleSetting(), RenderScaleChoice::Fixed(0.75f)) << "the next start's";
    PlayerPrefs::SetInt(kRenderScaleKey, 30);  // not a scale the game draws at
    // A stored number outside the known steps is not rounded to the nearest one; it falls back to
    // the automatic choice and leaves a message in the log.
    EXPECT_EQ(LoadRenderScaleSetting(), RenderScaleChoice::Auto());
    EXPECT_TRUE(Debug::Captured("render scale 30"));
    RenderScale::Set(RenderScaleChoice::Fixed(1));  // as the next test expects it
}

TEST_F(GameUiScreens, TheStoreOpensOnTheSubPanelItWasAskedFor) {
    PrepareGuestProfile();
    Open();
    GoTo(Scr::CityMapScr);
    Tap("GameUi/TopBar/Coins/Add");
    Settle();
    EXPECT_TRUE(Shown("GameUi/Store/BuyCoins"));
    EXPECT_FALSE(Shown("GameUi/Store/BuyDiamonds"));
    EXPECT_FALSE(Shown("GameUi/Store/BuyCity"));
    Tap("GameUi/Store/CitiesTab");
    EXPECT_TRUE(Shown("GameUi/Store/BuyCity"));
    EXPECT_FALSE(Shown("GameUi/Store/BuyCoins"));
    // The command is sent while the store is already open, so it has to swap the sub-panel in
    // place and hide the one shown before.
    menu->OnClick("BuyDiamonds");
    EXPECT_TRUE(Shown("GameUi/Store/BuyDiamonds"));
    EXPECT_FALSE(Shown("GameUi/Store/BuyCity"));
}

TEST_F(GameUiScreens, AnUnknownCommandOnlyClicks) {
    PrepareGuestProfile();
    Open();
    // This is a copy and not a reference, so the coins can be compared with what they were before
    // the command.
    const GameShop before = GameShop::IS();
    menu->OnClick("back");  // commands are case-sensitive
    EXPECT_EQ(GameUi::GameScr, Scr::MenuScr);
    EXPECT_TRUE(menu->MusicClickShort->isPlaying());
    EXPECT_EQ(GameShop::IS().mTotalCoins, before.mTotalCoins);
}

TEST_F(GameUiScreens, NoClickWhenTheSoundIsOff) {
    PrepareGuestProfile();
    GameShop::IS().isSound = false;
    // The sound switch is kept outside the profile's slot, so it needs a store call of its own;
    // StoreProfile would not carry it to the menu's start.
    StoreSoundSwitches(GameShop::IS());
    StoreProfile();
    Open();
    menu->OnClick("GameMode");
    EXPECT_FALSE(menu->MusicClickShort->isPlaying());
}

TEST_F(GameUiScreens, TheDeveloperCommandIsNeitherShownNorWorkingWithoutTheFlag) {
    PrepareGuestProfile();
    Open();
    GoTo(Scr::SettingScr);
    EXPECT_FALSE(Shown("GameUi/Settings/DevMoney"));
    // The button is hidden, so the method is called directly: the flag has to be tested in the
    // command as well, not only where the button is shown.
    menu->TestButtonClicked();
    EXPECT_NE(GameShop::IS().mTotalCoins, 100000);
}

TEST_F(GameUiScreens, WithTheDeveloperFlagTheCommandFillsTheProfile) {
    // Set before the scene opens, so the flag is in place by the time the settings panel is shown
    // and its button is tapped.
    GameUi::developerCommands = true;
    PrepareGuestProfile();
    Open();
    GoTo(Scr::SettingScr);
    Tap("GameUi/Settings/DevMoney");
    EXPECT_EQ(GameShop::IS().mTotalCoins, 100000);
    EXPECT_EQ(GameShop::IS().mTotalDiamonds, 100000);
    EXPECT_EQ(GameShop::IS().IsUnlimitedFuel, 1);
}

TEST_F(GameUiScreens, TheShowcaseShowsOnlyInTheShopAndTheSecondOneNever) {
    PrepareGuestProfile();
    GameShop::IS().CarSel = 5;
    StoreProfile();
    Open();
    EXPECT_FALSE(menu->mShopCars->activeSelf());
    GoTo(Scr::ShopScr);
    EXPECT_TRUE(menu->mShopCars->activeSelf());
    EXPECT_FALSE(menu->mShopCars2->activeSelf());
    // Activity is read from each object's own flag, whatever its parent's is. Both showcases
    // follow the chosen car, so child 5 of the second one is switched on although the showcase
    // around it stays off.
    EXPECT_TRUE(menu->mShopCars->transform()->GetChild(5)->gameObject()->activeSelf());
    EXPECT_FALSE(menu->mShopCars->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_TRUE(menu->mShopCars2->transform()->GetChild(5)->gameObject()->activeSelf());
    EXPECT_FALSE(menu->PlatformObject->activeSelf());
}

TEST_F(GameUiScreens, AScreenOfTheDrivingSceneKeepsTheOpenPanelOpen) {
    PrepareGuestProfile();
    Open();
    GoTo(Scr::CityMapScr);
    // The pause screen belongs to the driving scene and has no panel here, so the menu has nothing
    // to open in place of the map and must not close it either.
    menu->setScreen(Scr::GamePauseScr);
    Settle();
    EXPECT_EQ(OpenPanel(), "CityMap");
}

}  // namespace
}  // namespace rd
