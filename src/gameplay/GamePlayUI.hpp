// GamePlayUI: the run controller of the driving scene: start screen, countdown, pause and
// resume offers, the accident site, the game-over screen, restarts, and the mission awards.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/math/Vector2.hpp"

namespace rd {

class AudioSource;
class EndlessRamp;
class Player;
class Text;

// Sits on the driving screen's canvas and reaches its panels, and the parts of the game-over
// screen, by the child indexes that DrivingCanvasChildren.hpp, DrivingControlsChildren.hpp,
// SettingsPanelChildren.hpp and GameOverPanelChildren.hpp name. Made with the "GamePlay" scene.
class GamePlayUI : public Behaviour {
  public:
    // The codes the buttons pass, as the int of GameOverClick, GamePauseClick and
    // GameSettingClick; any other code only plays the click.
    enum class GameOverButton : int { Menu = 0, Shop = 1, PlayAgain = 2, Pause = 3 };
    enum class PauseButton : int {
        Continue = 0,
        Settings = 1,
        Restart = 2,
        Menu = 3,
        Modes = 4,
        EndRun = 5,  // an endless run's crash offer declined: the run is over
    };
    enum class SettingsButton : int { Steering = 0, Accelerator = 1, Close = 2 };
    template <class Button>
    requires std::is_enum_v<Button>
    static constexpr int Code(Button button) { return static_cast<int>(button); }

    static inline Ref<AudioSource> MusicBG;
    // Cleared by the siren, set again at every run start; judged at the end of a won run.
    static inline bool isPlayerWonWithoutHorn = true;

    // What an endless run pays: a coin for every kUnitsPerEndlessCoin world units driven.
    static constexpr float kUnitsPerEndlessCoin = 100;
    static std::int32_t EndlessCoins(float distance);

    // The resume price shown and charged for the crash count of the offer.
    static std::int32_t ResumePriceShown(std::int32_t crashNumber);
    static std::int32_t ResumePriceCharged(std::int32_t crashNumber);

    // Set by the scene.
    GameObject* mGORoad = nullptr;
    GameObject* AccidentPointTemplate = nullptr;
    GameObject* mCar = nullptr;
    GameObject* mOpponet = nullptr;
    GameObject* SettingButton = nullptr;
    GameObject* StartPanel = nullptr;
    GameObject* GameOverPanel = nullptr;
    GameObject* ContinueButton = nullptr;
    Text* ResumeContinueText = nullptr;
    Text* PauseTitleText = nullptr;  // "PAUSED", or "CRASHED" while a resume offer is up
    Text* OfferInfoText = nullptr;   // the player's coins and the crashes left, with an offer
    GameObject* HornTurnOnButton = nullptr;
    GameObject* HornTurnOffButton = nullptr;
    GameObject* StarsEffect = nullptr;
    GameObject* CoinsNotAvailablePanel = nullptr;
    Text* CoinsNeededText = nullptr;  // on that message: the price and the player's coins
    Text* TimeLimitText = nullptr;
    Text* TimeValueText = nullptr;
    Text* GameOverText = nullptr;
    Text* LossReasonText = nullptr;      // under the headline: the time, or the crashes
    Text* ChainText = nullptr;           // beside the score: an endless run's chain multiplier
    Text* WinBannerText = nullptr;       // over the game-over screen: "NEW BEST" in endless
    GameObject* EndRunButton = nullptr;  // on an endless run's crash offer
    EndlessRamp* Ramp = nullptr;         // an endless run's traffic steps; null in the career
    std::int32_t TargetFrame = 60;
    float Factor = 1;

    // Run time.
    GameObject* mTrack = nullptr;
    float TimeValue = 0;
    bool isPauseWindowShown = false;
    bool isAccidentPointSpawned = false;
    bool GameOverScreenShown = false;
    bool isHornOnBeforePause = false;
    bool isReachedWithoutCrash = true;
    AudioSource* WinMusic = nullptr;
    AudioSource* MusicClickShort = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

    // Bound to the buttons.
    void HideStartScreen();
    void GameOverClick(int val);     // a GameOverButton
    void GamePauseClick(int val);    // a PauseButton
    void GameSettingClick(int val);  // a SettingsButton
    void HideCoinsNotAvailable();

    void ShowStartScreen();
    void ShowGameOverScreen();
    void DisplayWatchAdToResume();
    Routine DelayDisplayContinue();
    void DisplayContinue();
    void setBreatpos();
    void Reset();
    // The missions of slots 1 and 2 of the level just won: stars and 25 diamonds each.
    void UpdateStars(bool isWithoutCrash, bool isWithoutSiren);

  private:
    void ShowEndlessGameOver();  // EndlessGameOver.cpp
    void ShowChain();
    void HoldVehicle();
    void ShowMissionRow(int m, bool earned);
    void CloseRunPanels();
    void PlayClick();
    void PlayMusic();
    void OpenPanel(int child, bool open);
    void ShowSettingTexts();
    void ShowContinueButton(Vector2 size, std::string label);
    Text* ResultText(int child) const;
    Player* player() const;

    // Crash offers shown in this scene: a label reset started before the latest one is void.
    std::uint32_t offersShown_ = 0;
    bool endless_ = false;  // the run's mode, fixed when the scene wakes
};

}  // namespace rd
