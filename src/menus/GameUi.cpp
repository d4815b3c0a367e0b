// GameUi: the screen machine, start-up, the per-frame top bar, the commands and the run's start.
#include "menus/GameUi.hpp"

#include "menus/MenuObjects.hpp"

#include <string_view>

#include "menus/IAPScreen.hpp"
#include "menus/RenderScaleSetting.hpp"
#include "menus/layout/LoadingLayout.hpp"
#include "menus/layout/MainMenuLayout.hpp"
#include "menus/layout/StoreLayout.hpp"
#include "menus/layout/TopBarLayout.hpp"
#include "menus/layout/WelcomeLayout.hpp"
#include "platform/audio/AudioResources.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameShop.hpp"
#include "profile/Missions.hpp"
#include "profile/SoundSwitches.hpp"
#include "profile/SteeringChoice.hpp"
#include "profile/StoredKeys.hpp"

namespace rd {

namespace {

using menu::ChildOf;
using menu::Show;

constexpr const char* kClickClip = "sound/RPG_Menu_Twinkle_03";
constexpr const char* kMusicClip = "sound/CrazyPuzzleElectronic";

// The panel field each screen shows; the driving scene's two screens have none.
constexpr std::array<GameObject * GameUi::*, kScreenCount> kPanels{
    &GameUi::mGameMenu,
    &GameUi::mGameShop,
    &GameUi::mGameSetting,
    &GameUi::mGameMode,
    &GameUi::mGameLoc,
    nullptr,
    nullptr,
    &GameUi::mGameLoading,
    &GameUi::mGameBitCoin,
    &GameUi::mGameInApp,
    &GameUi::mWelcomeScreen,
    &GameUi::mCityMap,
    &GameUi::mMissions,
    &GameUi::mFuelInfoScreen,
};

// These are the screens Back leaves through mPrevScr, so one added here needs the matching case
// there.
bool IsOverlay(Scr screen) {
    return screen == Scr::SettingScr || screen == Scr::GameInAppScr || screen == Scr::FuelInfoScr;
}

// A null label is skipped, so callers can pass the result of GetComponent unchecked.
void SetText(Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

bool SignedInWithFacebook() {
    return stored::kLoginMode.Read() == stored::kLoginFacebook;
}

}  // namespace

GameUi::GameUi() {
    CityName = {"New York", "Dubai", "Toronto", "Cape Town"};
}

void GameUi::Awake() {
    GameShop::IS().mGameMode = GameShop::kCareerMode;  // until ENDLESS starts a run
    HideTopBarPanel = false;
    isUpdateMissionScreen = false;
    Show(NotEnoughCoinsDiamondsPanel, false);
}

// Start-up, in the order the rest of the game relies on: the profile is whole and saved before
// any screen shows, and the first screen replaces whatever the driving scene left.
void GameUi::Start() {
    // Only a run keeps the screen awake; an idle menu lets it lock as the desktop decides.
    Screen::SetSleepTimeout(SleepTimeout::SystemSetting);
    if (!stored::kPlayerWonLastGame.IsStored()) stored::kPlayerWonLastGame.Write(false);
    Missions::IM().InitMissions();
    GameShop& shop = GameShop::IS();
    shop.InitShop();
    profileBuilt_ = true;
    UpdateCityPrice();
    saveDataToFirebaseDatabase = SignedInWithFacebook();
    shop.Save();

    ShowSelectedCar();

    MusicClickShort = gameObject()->AddComponent<AudioSource>();
    MusicClickShort->SetClip(Resources::LoadAudioClip(kClickClip));
    AudioSource* music = gameObject()->AddComponent<AudioSource>();
    music->SetClip(Resources::LoadAudioClip(kMusicClip));
    music->SetVolume(shop.MusicValue);
    music->SetLoop(true);
    MusicBG = music;
    if (shop.isMusic) music->Play();

    UpdateStarsInCityMapScreen();
    setScreen(stored::kPlayerWonLastGame.Read() ? Scr::CityMapScr : Scr::MenuScr);
    ShowModeLabels();

    const std::string welcome = "Welcome " + stored::kPlayerNickName.Read();
    Debug::Log(welcome);
    if (GameObject* greeting = ChildOf(mGameMenu, mainmenu::kGreeting)) {
        SetText(greeting->GetComponent<Text>(), welcome);
    }
    ShowCounters();
}

void GameUi::Update() {
    const GameShop& shop = GameShop::IS();
    if (shop.CityPrice.size() > 2) {
        Debug::LogDebug("City Price (Toronto) : ", shop.CityPrice[2]);
    }
    Show(mShopCars, GameScr == Scr::ShopScr);
    Show(mShopCars2, false);
    Show(TopBarPanel, GameScr != Scr::MenuScr && GameScr != Scr::GameLoading && !HideTopBarPanel);
    Show(PlatformObject, false);

    if (Input::GetKeyDown(KeyCode::Escape)) OnBackKey();
    if (GameScr == Scr::WelcomeScr) {
        const std::size_t city = static_cast<std::size_t>(shop.mGameLoc);
        const std::string name = city < CityName.size() ? CityName[city] : std::string{};
        GameObject* board = ChildOf(mWelcomeScreen, welcome::kBoard);
        if (GameObject* message = ChildOf(board, welcome::kMessage)) {
            SetText(message->GetComponent<Text>(), "WELCOME " + stored::kPlayerNickName.Read() +
                                                       " TO \n" + name + " Rescue Department");
        }
    }
    if (GameScr == Scr::ShopScr) RefreshShopScreen();
    if (GameScr == Scr::GameLocScr) RefreshCitySelection();
    ShowCounters();
}

// The bar fills by a fixed step per physics step; in single precision the sum first reaches 1 at
// the 201st step, and 1.1 then stops the filling.
void GameUi::FixedUpdate() {
    if (LoadingProgressValue >= 1 || GameScr != Scr::GameLoading) return;
    LoadingProgressValue += kLoadingStep;
    GameObject* frame = ChildOf(mGameLoading, loading::kBarFrame);
    if (GameObject* fill = ChildOf(frame, loading::kBarFill)) {
        if (auto* bar = fill->GetComponent<Image>()) bar->SetFillAmount(LoadingProgressValue);
    }
    // Raised only after the bar was drawn, so the image is never given 1.1. The check at the top
    // then returns on every later step.
    if (LoadingProgressValue >= 1) LoadingProgressValue = 1.1f;
}

// The next start of the application opens on the main menu. The window's close button ends the
// game without "exit": the profile is saved here as "exit" saves it. No frame is left to send
// the cloud copy; the next start's menu asks for that upload.
void GameUi::OnApplicationQuit() {
    stored::kPlayerWonLastGame.Forget();
    if (profileBuilt_) GameShop::IS().Save();  // else never rebuilt from the store: nothing new
}

// The back key closes a not-enough message as its OK button does (the screen behind stays), and
// does nothing while a run loads: the driving scene takes over when the load ends. Otherwise it
// leads to the main menu, and from there to the exit question.
void GameUi::OnBackKey() {
    if (mInAppStore && mInAppStore->NotEnoughDiamondsShown()) {
        mInAppStore->HideNotEnoughDiamondsPanel();
    } else if (NotEnoughCoinsDiamondsPanel && NotEnoughCoinsDiamondsPanel->activeSelf()) {
        HideNotEnoughCoinsDiamondsPanel();
    } else if (GameScr != Scr::GameLoading) {
        setScreen(GameScr == Scr::MenuScr ? Scr::GameBitCoin : Scr::MenuScr);
    }
}

// The numeric value of Scr is the index into kPanels, so both lists must keep the same order:
// CityMapScr is 11 and entry 11 is mCityMap. The entries are pointers to members, so the panel is
// read from this object at each call. A value outside the table gives null, as do the two driving
// screens.
GameObject* GameUi::PanelOf(Scr screen) const {
    const auto index = static_cast<std::size_t>(screen);
    if (index >= kPanels.size() || !kPanels[index]) return nullptr;
    return this->*kPanels[index];
}

// The old panel closes before the new one opens, so asking for the screen already shown leaves it
// open. mOpenPanel moves on only if the new panel has an Animator; otherwise it keeps pointing at
// the panel just closed.
void GameUi::setScreen(Scr gameScr) {
    GameScr = gameScr;
    if (mOpenPanel) mOpenPanel->SetBool(Animator::kOpenParameter, false);
    if (GameObject* panel = PanelOf(gameScr)) {
        if (auto* animator = panel->GetComponent<Animator>()) {
            mOpenPanel = animator;
            mOpenPanel->SetBool(Animator::kOpenParameter, true);
        }
    }
    // The driving scene's screens have no panel here: what was open stays open.
    if ((gameScr == Scr::GamePauseScr || gameScr == Scr::GamePlayScr) && mOpenPanel) {
        // PanelOf gave null, so mOpenPanel is still the panel closed at the top of this method,
        // and this undoes that.
        mOpenPanel->SetBool(Animator::kOpenParameter, true);
    }
}

// An overlay remembers the screen it covers; one opened over another keeps the first's.
void GameUi::OpenOverlay(Scr overlay) {
    // Opening settings from the city map stores 11. Opening the store from settings leaves the 11
    // alone, so Back from the store lands on the city map, not on settings.
    if (!IsOverlay(GameScr)) mPrevScr = static_cast<int>(GameScr);
    setScreen(overlay);
}

void GameUi::OnClick(const std::string& str) {
    OnCommand(CommandOf(str));
}

void GameUi::OnCommand(MenuCommand command) {
    GameShop& shop = GameShop::IS();
    switch (command) {
        case MenuCommand::FuelInfo:
            OpenOverlay(Scr::FuelInfoScr);
            break;
        case MenuCommand::CityMap:
            UpdateStarsInCityMapScreen();
            setScreen(Scr::CityMapScr);
            break;
        case MenuCommand::Location:
            setScreen(Scr::GameLocScr);
            break;
        case MenuCommand::Setting:
            OpenOverlay(Scr::SettingScr);
            break;
        case MenuCommand::Exit:
            if (SignedInWithFacebook()) saveDataToFirebaseDatabase = true;
            shop.Save();
            setScreen(Scr::GameBitCoin);
            break;
        case MenuCommand::Back:
            Back();
            break;
        case MenuCommand::GameMode:
            setScreen(Scr::GameModeScr);
            break;
        case MenuCommand::Tilt:
            shop.isSenser = !shop.isSenser;
            ShowModeLabels();
            shop.Save();
            break;
        case MenuCommand::Manual:
            shop.isAuto = !shop.isAuto;
            ShowModeLabels();
            shop.Save();
            break;
        case MenuCommand::Music:
            shop.isMusic = !shop.isMusic;
            if (MusicBG && shop.isMusic) MusicBG->Play();
            if (MusicBG && !shop.isMusic) MusicBG->Stop();
            ShowModeLabels();
            StoreSoundSwitches(shop);
            break;
        case MenuCommand::Sound:  // the click below already follows the new switch
            shop.isSound = !shop.isSound;
            ShowModeLabels();
            StoreSoundSwitches(shop);
            break;
        case MenuCommand::Graphics:
            RenderScale::Set(NextRenderScale(RenderScale::choice()));
            StoreRenderScaleSetting(RenderScale::choice());
            ShowModeLabels();
            break;
        case MenuCommand::MainMenu:
        case MenuCommand::ExitNo:
            setScreen(Scr::MenuScr);
            break;
        case MenuCommand::ShopCar:
            setScreen(Scr::ShopScr);
            break;
        case MenuCommand::ExitYes:
            Application::Quit();
            break;
        case MenuCommand::BuyCoins:
            ShowStoreSubPanel(store::kCoins);
            OpenOverlay(Scr::GameInAppScr);
            break;
        case MenuCommand::BuyDiamonds:
            ShowStoreSubPanel(store::kDiamonds);
            OpenOverlay(Scr::GameInAppScr);
            break;
        case MenuCommand::Endless:
            shop.mGameMode = GameShop::kEndlessMode;
            OnStartGamePlay();
            return;  // it clicks itself
        case MenuCommand::None:
            break;
    }
    PlayClick();
}

// Climbs a fixed tree and keeps no history: missions, city map, city selection, main menu. Only
// the overlays return to a remembered screen. The shop leads to the missions screen wherever it
// was opened from.
void GameUi::Back() {
    switch (GameScr) {
        case Scr::ShopScr:
            isUpdateMissionScreen = true;
            setScreen(Scr::MissionsScr);
            break;
        case Scr::SettingScr:
        case Scr::GameInAppScr:
        case Scr::FuelInfoScr:
            setScreen(static_cast<Scr>(mPrevScr));
            break;
        case Scr::GameModeScr:
        case Scr::GameLocScr:
            setScreen(Scr::MenuScr);
            break;
        case Scr::WelcomeScr:
        case Scr::CityMapScr:
            setScreen(Scr::GameLocScr);
            break;
        case Scr::MissionsScr:
            UpdateStarsInCityMapScreen();
            setScreen(Scr::CityMapScr);
            break;
        // Listed by name, with no default, so a compiler can warn when a new Scr value has no case
        // here.
        case Scr::MenuScr:
        case Scr::GamePauseScr:
        case Scr::GamePlayScr:
        case Scr::GameLoading:
        case Scr::GameBitCoin:
            break;
    }
}

// The three parts are children of one store panel, and each is set by the same comparison, so
// showing one hides the other two.
void GameUi::ShowStoreSubPanel(int shown) {
    for (int i : {store::kCoins, store::kDiamonds, store::kCities}) {
        Show(ChildOf(mGameInApp, i), i == shown);
    }
}

void GameUi::OnStartGamePlay() {
    GameScr = Scr::GameLoading;
    Show(TopBarPanel, false);
    setScreen(Scr::GameLoading);
    asysc = SceneManager::LoadSceneAsync(kGamePlayScene);
    // Holds the loaded scene back until LoadGamePlay allows it in. This must be set before the
    // coroutine starts, since that is what lifts it.
    if (asysc) asysc->allowSceneActivation = false;
    StartCoroutine(LoadGamePlay());
    Show(mGameLoading, true);
    PlayClick();
}

// The loading screen stays its full time whatever the bar shows, then the driving scene takes
// over with the chosen car in the kept showcase.
Routine GameUi::LoadGamePlay() {
    // What follows runs after the wait and uses asysc as OnStartGamePlay left it; if that is null,
    // no scene is let in.
    co_await WaitForSeconds{kLoadingSeconds};
    if (asysc) asysc->allowSceneActivation = true;
    Show(mShopCars, true);
}

// This does more than draw: with unlimited fuel it refills the tank in the profile, without
// saving. ShowCounters calls it every frame, so fuel spent is back by the next refresh.
void GameUi::UpdateFuelBottlesInTopBar() {
    GameShop& shop = GameShop::IS();
    if (shop.IsUnlimitedFuel == 1) shop.mTotalFuel = topbar::kTankSize;
    // A lost run with an empty tank leaves -1: the row draws only what fits its five slots.
    int fuel = shop.mTotalFuel;
    // Only the local copy is limited; the profile keeps its -1.
    if (fuel < 0) fuel = 0;
    if (fuel > topbar::kTankSize) fuel = topbar::kTankSize;
    // Each place is set once to what it ends as, rather than hidden and shown again every frame.
    GameObject* row = ChildOf(TopBarPanel, topbar::kFuelRow);
    for (int place = 0; place < topbar::kBottlePlaces; ++place) {
        // Empty bottles come first in the row, then the full ones. If the full ones start at place
        // 5 and fuel is 3, the empties at 3 and 4 show, and the full ones at 5, 6 and 7, five
        // bottles together.
        const bool shown = place < topbar::kFirstFullBottle
                               ? place >= fuel
                               : place < topbar::kFirstFullBottle + fuel;
        Show(ChildOf(row, place), shown);
    }
}

// Does nothing unless developerCommands is set. The tank is not filled here: IsUnlimitedFuel makes
// the next top bar refresh do it.
void GameUi::TestButtonClicked() {
    if (!developerCommands) return;
    GameShop& shop = GameShop::IS();
    shop.mTotalCoins = 100000;
    shop.mTotalDiamonds = 100000;
    shop.IsUnlimitedFuel = 1;
    shop.Save();
}

void GameUi::ShowModeLabels() {
    const GameShop& shop = GameShop::IS();
    SetText(SteeringText, rd::SteeringText(shop.isSenser));
    SetText(AccelerationText, shop.isAuto ? "AUTO" : "MANUAL");
    SetText(MusicText, shop.isMusic ? "ON" : "OFF");
    SetText(SoundText, shop.isSound ? "ON" : "OFF");
    SetText(GraphicsText, RenderScaleLabel(RenderScale::choice()));
}

// Runs at the end of every Update, so code that changes coins, diamonds or fuel need not notify
// the top bar.
void GameUi::ShowCounters() {
    const GameShop& shop = GameShop::IS();
    SetText(TotalCoins, std::to_string(shop.mTotalCoins));
    SetText(TotalDiamonds, std::to_string(shop.mTotalDiamonds));
    UpdateFuelBottlesInTopBar();
}

// isSound is read at each click, so a changed setting counts at once. Before Start has made the
// source, a click is silent.
void GameUi::PlayClick() {
    if (GameShop::IS().isSound && MusicClickShort) MusicClickShort->Play();
}

}  // namespace rd
