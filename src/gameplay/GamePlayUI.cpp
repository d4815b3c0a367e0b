// GamePlayUI: the steps of a run, from the start screen to the game-over screen.
#include "gameplay/GamePlayUI.hpp"

#include <charconv>
#include <string>

#include "gameplay/LevelParameters.hpp"
#include "gameplay/Opponent.hpp"
#include "gameplay/Player.hpp"
#include "gameplay/RunState.hpp"
#include "gameplay/Track.hpp"
#include "menus/GameUi.hpp"
#include "platform/audio/AudioResources.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Saturating.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameShop.hpp"

namespace rd {

namespace {

constexpr const char* kWonLastGameKey = "PlayerWonLastGame";
constexpr const char* kMenuScene = "GameUi";

void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

bool Shown(const GameObject* object) {
    return object && object->activeSelf();
}

void SetText(Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// A float as the game writes it: the shortest text that reads back ("150", "125.5").
std::string FloatText(float value) {
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, written.ptr);
}

// The profile's star grid has a cell for the current city and level (it always has after the
// menu's InitShop; a driving scene started on its own has no grid).
bool LevelInGrid(const GameShop& shop) {
    const auto& grid = shop.CityLevelMissionCompleted;
    return !grid.empty() && shop.mGameLoc >= 0 && shop.mGameLoc < grid.GetLength(0) &&
           shop.curLevel >= 0 && shop.curLevel < grid.GetLength(1);
}

std::string ModeText(bool on, const char* whenOn, const char* whenOff) {
    return on ? whenOn : whenOff;
}

}  // namespace

std::int32_t GamePlayUI::ResumePriceShown(std::int32_t crashNumber) {
    switch (crashNumber) {
        case 2:
            return 50;
        case 3:
            return 100;
        case 4:
            return 200;
        case 5:
            return 300;
        default:
            return 25;  // 1, and any count outside the table
    }
}

std::int32_t GamePlayUI::ResumePriceCharged(std::int32_t crashNumber) {
    return crashNumber >= 1 && crashNumber <= 5 ? ResumePriceShown(crashNumber) : 0;
}

Player* GamePlayUI::player() const {
    return mCar ? mCar->GetComponent<Player>() : nullptr;
}

// ---- A. creation and B. start -----------------------------------------------------------

void GamePlayUI::Awake() {
    Application::SetVSyncCount(0);
    Application::SetTargetFrameRate(TargetFrame);
}

void GamePlayUI::Start() {
    PlayerPrefs::SetInt(kWonLastGameKey, 0);
    Show(CoinsNotAvailablePanel, false);
    isPlayerWonWithoutHorn = true;
    Show(StarsEffect, false);
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    isReachedWithoutCrash = true;
    TimeValue = LevelParameters::TimeLimit;
    SetText(TimeValueText, FloatText(TimeValue));
    GameOverScreenShown = false;
    Show(GameOverPanel, false);
    ShowStartScreen();
    isPauseWindowShown = false;
    isAccidentPointSpawned = false;

    const GameShop& shop = GameShop::IS();
    Transform* roadSet = mGORoad ? mGORoad->transform()->GetChild(shop.mGameLoc) : nullptr;
    if (roadSet) {
        mTrack =
            Object::Instantiate(*roadSet->gameObject(), Vector3::zero(), Quaternion::identity());
        mTrack->SetActive(true);
    } else {
        Debug::LogError("GamePlayUI: no road set for city ", shop.mGameLoc);
    }
    OpenPanel(0, true);

    MusicClickShort = gameObject()->AddComponent<AudioSource>();
    MusicClickShort->SetClip(Resources::LoadAudioClip("sound/RPG_Menu_Twinkle_03"));
    WinMusic = gameObject()->AddComponent<AudioSource>();
    WinMusic->SetClip(Resources::LoadAudioClip("sound/Win_01B"));
    WinMusic->SetVolume(shop.SoundValue);
    MusicBG = gameObject()->AddComponent<AudioSource>();
    MusicBG->SetClip(Resources::LoadAudioClip("sound/gameover"));
    MusicBG->SetLoop(true);
    if (shop.isMusic) {
        MusicBG->Play();
        MusicBG->SetVolume(shop.MusicValue);
    }
    ShowSettingTexts();
    setBreatpos();
}

void GamePlayUI::OnApplicationQuit() {
    PlayerPrefs::DeleteKey(kWonLastGameKey);
}

// ---- C. the frame ------------------------------------------------------------------------

void GamePlayUI::Update() {
    Debug::LogDebug("Crash Number : ", Player::CrashNumber,
                    " GameShop.IS.mTotalCoins : ", GameShop::IS().mTotalCoins);
    if (Shown(GameOverPanel) || Shown(StartPanel)) {
        if (Player* vehicle = player()) vehicle->spd = 0;
    } else if (GameUi::GameScr != Scr::GamePauseScr) {
        TimeValue -= Time::deltaTime() * Factor;
        SetText(TimeValueText, std::to_string(ToIntClamped(TimeValue)) + " S");
    }
    const float accident = LevelParameters::AccidentPointDistance;
    if ((M::mDistance > accident - 21 || TimeValue < 1 || Player::CrashNumber > 5) &&
        !GameOverScreenShown) {
        GameOverScreenShown = true;
        ShowGameOverScreen();
    }
    if (!isAccidentPointSpawned && M::mDistance > accident - 500 && AccidentPointTemplate) {
        GameObject* site = Object::Instantiate(*AccidentPointTemplate, Vector3{0, 0, accident},
                                               Quaternion::identity());
        site->SetActive(true);
        isAccidentPointSpawned = true;
    }
    if (Player::isPlayerCrashed && !isPauseWindowShown) {
        isReachedWithoutCrash = false;
        isPauseWindowShown = true;
        DisplayWatchAdToResume();
        GameOverClick(3);
    }
    if (Application::targetFrameRate() != TargetFrame) Application::SetTargetFrameRate(TargetFrame);
}

// ---- D. to L. ----------------------------------------------------------------------------

void GamePlayUI::HideStartScreen() {
    PlayClick();
    Show(StartPanel, false);
    TimeValue = LevelParameters::TimeLimit;
}

void GamePlayUI::ShowStartScreen() {
    Show(StartPanel, true);
    SetText(TimeLimitText, std::to_string(ToIntClamped(LevelParameters::TimeLimit)) + " Sec");
}

Text* GamePlayUI::ResultText(int child) const {
    Transform* block = GameOverPanel ? GameOverPanel->transform()->GetChild(1) : nullptr;
    Transform* node = block ? block->GetChild(child) : nullptr;
    return node ? node->GetComponent<Text>() : nullptr;
}

void GamePlayUI::ShowGameOverScreen() {
    GameShop& shop = GameShop::IS();
    Transform* block = GameOverPanel ? GameOverPanel->transform()->GetChild(1) : nullptr;
    Transform* mainButton = block ? block->GetChild(2) : nullptr;
    Text* mainLabel = mainButton && mainButton->GetChild(0)
                          ? mainButton->GetChild(0)->GetComponent<Text>()
                          : nullptr;
    GameObject* winOnly = block && block->GetChild(3) ? block->GetChild(3)->gameObject() : nullptr;
    GameObject* banner = GameOverPanel && GameOverPanel->transform()->GetChild(0)
                             ? GameOverPanel->transform()->GetChild(0)->gameObject()
                             : nullptr;
    if (TimeValue < 1 || Player::CrashNumber >= 6) {
        SetText(mainLabel, "MAIN MENU");
        Show(winOnly, false);
        SetText(GameOverText, "You Lost");
        Show(banner, false);
        if (shop.IsUnlimitedFuel != 1) shop.mTotalFuel = SubtractSaturated(shop.mTotalFuel, 1);
        SetText(ResultText(5), "0");
        SetText(ResultText(7), "0");
    }
    const float accident = LevelParameters::AccidentPointDistance;
    if (M::mDistance > accident - 21) {
        PlayerPrefs::SetInt(kWonLastGameKey, 1);
        Show(banner, true);
        if (WinMusic) WinMusic->Play();
        SetText(mainLabel, "OK");
        Show(winOnly, true);
        SetText(GameOverText, "You Won");
        if (StarsEffect) {
            StarsEffect->transform()->SetPosition({0, 0, accident - 20});
            StarsEffect->SetActive(true);
        }
        // The level's first star and the run's coins, then its two missions.
        if (LevelInGrid(shop)) shop.CityLevelMissionCompleted(shop.mGameLoc, shop.curLevel, 0) = 1;
        SetText(ResultText(5), "100");
        shop.mTotalCoins = AddSaturated(shop.mTotalCoins, 100);
        UpdateStars(isReachedWithoutCrash, isPlayerWonWithoutHorn);
    }
    Show(GameOverPanel, true);
    shop.Save();
}

void GamePlayUI::DisplayWatchAdToResume() {
    Show(SettingButton, false);
    if (ContinueButton) {
        if (auto* rect = ContinueButton->GetComponent<RectTransform>())
            rect->SetSizeDelta({400, 60});
    }
    SetText(ResumeContinueText,
            "Spend " + std::to_string(ResumePriceShown(Player::CrashNumber)) + " coins to resume");
}

void GamePlayUI::GameOverClick(int val) {
    switch (val) {
        case 0:
            GameUi::GameScr = Scr::MenuScr;
            SceneManager::LoadScene(kMenuScene);
            break;
        case 1:
            GameUi::GameScr = Scr::ShopScr;
            SceneManager::LoadScene(kMenuScene);
            break;
        case 2:
            Show(GameOverPanel, false);
            Show(StarsEffect, false);
            Reset();
            break;
        case 3:
            if (Player::isHornOn) {
                isHornOnBeforePause = true;
                Player::isHornOn = false;
                if (Player::MusicHorn) Player::MusicHorn->Pause();
            }
            OpenPanel(1, true);
            GameUi::GameScr = Scr::GamePauseScr;
            if (MusicBG) MusicBG->Pause();
            break;
        default:
            break;
    }
    if (!Player::isPlayerCrashed) PlayClick();
}

void GamePlayUI::GamePauseClick(int val) {
    GameShop& shop = GameShop::IS();
    switch (val) {
        case 0:
            if (Player::isPlayerCrashed) {
                const std::int32_t price = ResumePriceCharged(Player::CrashNumber);
                // Paying would leave the wallet below 0: compared, not subtracted, so that
                // no stored balance can overflow.
                if (shop.mTotalCoins < price) {
                    Show(CoinsNotAvailablePanel, true);
                    return;  // the offer stays up and the run stays paused
                }
                shop.mTotalCoins -= price;
            }
            Player::isPlayerCrashed = false;
            GameUi::GameScr = Scr::GamePlayScr;
            OpenPanel(1, false);
            PlayMusic();
            if (isHornOnBeforePause) {
                isHornOnBeforePause = false;
                Player::isHornOn = true;
                if (Player::MusicHorn) Player::MusicHorn->Play();
            }
            break;
        case 1:
            OpenPanel(1, false);
            OpenPanel(2, true);
            break;
        case 2:
            Reset();
            OpenPanel(1, false);
            GameUi::GameScr = Scr::GamePlayScr;
            PlayMusic();
            break;
        case 3:
            GameUi::GameScr = Scr::MenuScr;
            SceneManager::LoadScene(kMenuScene);
            break;
        case 4:
            GameUi::GameScr = Scr::GameModeScr;
            SceneManager::LoadScene(kMenuScene);
            break;
        default:
            break;
    }
    Player::isPlayerCrashed = false;
    isPauseWindowShown = false;
    StartCoroutine(DelayDisplayContinue());
    PlayClick();
}

Routine GamePlayUI::DelayDisplayContinue() {
    co_await WaitForSeconds{2};
    DisplayContinue();
}

void GamePlayUI::DisplayContinue() {
    if (ContinueButton) {
        if (auto* rect = ContinueButton->GetComponent<RectTransform>())
            rect->SetSizeDelta({300, 60});
    }
    SetText(ResumeContinueText, "Continue");
    Show(SettingButton, true);
}

void GamePlayUI::GameSettingClick(int val) {
    GameShop& shop = GameShop::IS();
    switch (val) {
        case 0:
        case 1: {
            bool& mode = val == 0 ? shop.isSenser : shop.isAuto;  // steering, accelerator
            mode = !mode;
            ShowSettingTexts();
            setBreatpos();
            shop.Save();
            break;
        }
        case 2:
            GameUi::GameScr = Scr::GamePlayScr;
            OpenPanel(2, false);
            PlayMusic();
            break;
        default:
            break;
    }
    PlayClick();
}

void GamePlayUI::HideCoinsNotAvailable() {
    Show(CoinsNotAvailablePanel, false);
}

void GamePlayUI::setBreatpos() {
    Transform* controls = transform()->GetChild(0);
    if (!controls) return;
    const GameShop& shop = GameShop::IS();
    if (Transform* steering = controls->GetChild(4))
        steering->gameObject()->SetActive(!shop.isSenser);
    if (Transform* pedals = controls->GetChild(2)) pedals->gameObject()->SetActive(!shop.isAuto);
}

void GamePlayUI::Reset() {
    PlayMusic();
    if (Player* vehicle = player()) vehicle->reset();
    if (mOpponet) {
        if (auto* traffic = mOpponet->GetComponent<Opponent>()) traffic->Reset();
    }
    if (mTrack) {
        if (auto* track = mTrack->GetComponent<Track>()) track->ResetGame();
    }
    if (Transform* controls = transform()->GetChild(0)) controls->gameObject()->SetActive(true);
    OpenPanel(0, true);
    GameOverScreenShown = false;
    TimeValue = LevelParameters::TimeLimit;
    Player::isHornOn = false;
    if (Player::MusicHorn) Player::MusicHorn->Pause();
    Show(HornTurnOnButton, true);
    Show(HornTurnOffButton, false);
    isReachedWithoutCrash = true;
}

// ---- helpers -----------------------------------------------------------------------------

void GamePlayUI::PlayClick() {
    if (MusicClickShort) MusicClickShort->Play();  // at full volume, whatever the sound switch
}

void GamePlayUI::PlayMusic() {
    if (GameShop::IS().isMusic && MusicBG) MusicBG->Play();
}

void GamePlayUI::OpenPanel(int child, bool open) {
    Transform* panel = transform()->GetChild(child);
    if (!panel) return;
    if (auto* animator = panel->GetComponent<Animator>()) {
        animator->SetBool("isOpen", open);
    } else {
        panel->gameObject()->SetActive(open);
    }
}

void GamePlayUI::ShowSettingTexts() {
    const GameShop& shop = GameShop::IS();
    Transform* settings = transform()->GetChild(2);
    Transform* rows = settings ? settings->GetChild(0) : nullptr;
    const std::string modes[2] = {ModeText(shop.isSenser, "TILT", "TOUCH"),
                                  ModeText(shop.isAuto, "AUTO", "MANUAL")};
    for (int row = 0; row < 2 && rows; ++row) {
        Transform* line = rows->GetChild(row);
        Transform* box = line ? line->GetChild(1) : nullptr;
        Transform* label = box ? box->GetChild(0) : nullptr;
        if (label) SetText(label->GetComponent<Text>(), modes[row]);
    }
}

}  // namespace rd
