// GameUi: the menu scene's controller: the screen state every scene reads, the screens, the top
// bar.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "menus/MenuCommand.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace rd {

class Animator;
class AsyncOperation;
class AudioSource;
class IAPScreen;
class Routine;
class Text;

// Which screen is up, for the whole process. The driving scene uses GamePlayScr while driving
// and GamePauseScr while paused; every driving component idles while paused.
enum class Scr : std::int32_t {
    MenuScr = 0,
    ShopScr = 1,
    SettingScr = 2,
    GameModeScr = 3,
    GameLocScr = 4,
    GamePauseScr = 5,
    GamePlayScr = 6,
    GameLoading = 7,
    GameBitCoin = 8,
    GameInAppScr = 9,
    WelcomeScr = 10,
    CityMapScr = 11,
    MissionsScr = 12,
    FuelInfoScr = 13,
};
inline constexpr int kScreenCount = 14;

// Made by the menu scene's builder on the menu canvas, each time the menu scene loads, and gone
// with it; the statics live for the whole process. Shows one panel at a time through its
// "isOpen" Animator, keeps the top bar current and starts a run behind the loading screen. The
// city, level and store operations are in GameUiCity.cpp, the shop's in GameUiShop.cpp.
class GameUi : public Behaviour {
  public:
    static inline Scr GameScr = Scr::MenuScr;
    static inline Ref<AudioSource> MusicBG;
    static inline bool saveDataToFirebaseDatabase = false;
    static inline bool HideTopBarPanel = false;
    static inline bool isUpdateMissionScreen = false;
    // Set by the program's --dev flag: the developer's money command is reachable.
    static inline bool developerCommands = false;

    static constexpr const char* kGamePlayScene = "GamePlay";
    static constexpr float kLoadingSeconds = 3;
    static constexpr float kLoadingStep = 0.005f;

    int mPrevScr = 0;
    std::shared_ptr<AsyncOperation> asysc;
    std::array<std::string, 4> CityName;

    GameObject* mGameShop = nullptr;
    GameObject* mGameMenu = nullptr;
    GameObject* mGameSetting = nullptr;
    GameObject* mGameMode = nullptr;
    GameObject* mGameLoc = nullptr;
    GameObject* mGameLoading = nullptr;
    GameObject* mGameBitCoin = nullptr;
    GameObject* mGameInApp = nullptr;
    GameObject* mWelcomeScreen = nullptr;
    GameObject* mCityMap = nullptr;
    GameObject* mMissions = nullptr;
    GameObject* mFuelInfoScreen = nullptr;
    GameObject* TopBarPanel = nullptr;
    GameObject* NotEnoughCoinsDiamondsPanel = nullptr;
    IAPScreen* mInAppStore = nullptr;  // the store, whose message the back key closes
    GameObject* mShopCars = nullptr;
    GameObject* mShopCars2 = nullptr;
    GameObject* PlatformObject = nullptr;
    Animator* mOpenPanel = nullptr;
    AudioSource* MusicClickShort = nullptr;
    Text* TotalCoins = nullptr;
    Text* TotalDiamonds = nullptr;
    Text* SteeringText = nullptr;      // the settings' steering label
    Text* AccelerationText = nullptr;  // the settings' accelerator label
    Text* MusicText = nullptr;         // the settings' music switch: "ON" or "OFF"
    Text* SoundText = nullptr;         // the settings' sound switch
    Text* GraphicsText = nullptr;      // the settings' render scale: "AUTO" or "75%"
    float LoadingProgressValue = 0;

    GameUi();

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    // Saves the profile as "exit" does, so that closing the window keeps what it holds.
    void OnApplicationQuit() override;

    void setScreen(Scr gameScr);
    // A command by its text (LabelOf); one that matches nothing only clicks.
    void OnClick(const std::string& str);
    // What the menu's buttons are bound to.
    void OnCommand(MenuCommand command);
    void OnStartGamePlay();
    void UpdateFuelBottlesInTopBar();
    // Developer command behind --dev: plenty of coins, diamonds and fuel.
    void TestButtonClicked();

    // Car shop (GameUiShop.cpp). The arrows step the selection by `id`, wrapping round.
    void SelectCar(int id);
    void BuyCar();
    // The four upgrade buttons show only for an owned car.
    void ShowHideUpgrade();
    void HideNotEnoughCoinsDiamondsPanel();
    // The shop screen's per-frame refresh: price or owned mark, upgrade buttons, bars, values.
    void RefreshShopScreen();

    // City selection, city map and levels (GameUiCity.cpp).
    void OnLocation(int id);
    void OnClickLevel(int id);
    void UpdateStarsInCityMapScreen();
    void UpdateCityPrice();
    // A city's name as the labels show it, in capitals; empty for no city.
    std::string CityTitle(int city) const;

  private:
    GameObject* PanelOf(Scr screen) const;
    void OpenOverlay(Scr overlay);
    void Back();
    void OnBackKey();
    void ShowStoreSubPanel(int shown);
    void ShowModeLabels();
    void ShowCounters();
    void PlayClick();
    void RefreshCitySelection();  // GameUiCity.cpp
    void ShowSelectedCar();       // GameUiShop.cpp
    void ShowShopMessage(std::string message);
    void ShowMessage(std::string message);  // the message panel, also for the city map
    Routine LoadGamePlay();

    bool profileBuilt_ = false;  // Start rebuilt the profile from the store
};

}  // namespace rd
