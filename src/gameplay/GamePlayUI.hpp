// GamePlayUI: the run controller of the driving scene: start screen, countdown, pause and
// resume offers, the accident site, the game-over screen, restarts, and the mission awards.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/math/Vector2.hpp"

namespace rd {

class AudioSource;
class Player;
class Text;

// Sits on the driving screen's canvas and reaches its panels, and the parts of the game-over
// screen, by the child indexes that DrivingCanvasChildren.hpp, DrivingControlsChildren.hpp,
// SettingsPanelChildren.hpp and GameOverPanelChildren.hpp name. Made with the "GamePlay" scene.
class GamePlayUI : public Behaviour {
  public:
    static inline Ref<AudioSource> MusicBG;
    // Cleared by the siren, set again at every run start; judged at the end of a won run.
    static inline bool isPlayerWonWithoutHorn = true;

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
    GameObject* HornTurnOnButton = nullptr;
    GameObject* HornTurnOffButton = nullptr;
    GameObject* StarsEffect = nullptr;
    GameObject* CoinsNotAvailablePanel = nullptr;
    Text* TimeLimitText = nullptr;
    Text* TimeValueText = nullptr;
    Text* GameOverText = nullptr;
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
    void GameOverClick(int val);     // 0 menu, 1 shop, 2 play again, 3 pause
    void GamePauseClick(int val);    // 0 continue, 1 settings, 2 restart, 3 menu, 4 game modes
    void GameSettingClick(int val);  // 0 steering mode, 1 accelerator mode, 2 close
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
    void HoldVehicle();
    void PlayClick();
    void PlayMusic();
    void OpenPanel(int child, bool open);
    void ShowSettingTexts();
    void ShowContinueButton(Vector2 size, std::string label);
    Text* ResultText(int child) const;
    Player* player() const;

    // Crash offers shown in this scene: a label reset started before the latest one is void.
    std::uint32_t offersShown_ = 0;
};

}  // namespace rd
