// GamePlayUI: the steps of a run, from the start screen to the game-over screen.
#include "gameplay/GamePlayUI.hpp"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

#include "gameplay/DrivingCanvasChildren.hpp"
#include "gameplay/DrivingControlsChildren.hpp"
#include "gameplay/EndlessRamp.hpp"
#include "gameplay/EndlessRun.hpp"
#include "gameplay/GameOverPanelChildren.hpp"
#include "gameplay/LevelParameters.hpp"
#include "gameplay/Opponent.hpp"
#include "gameplay/Player.hpp"
#include "gameplay/RunState.hpp"
#include "gameplay/SettingsPanelChildren.hpp"
#include "gameplay/Track.hpp"
#include "menus/GameUi.hpp"
#include "platform/audio/AudioResources.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/NumberChars.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Saturating.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameShop.hpp"
#include "profile/SteeringChoice.hpp"
#include "profile/StoredKeys.hpp"

namespace rd {

namespace {

// Runs one drive from the start screen to its result. Each frame Update holds the car behind a
// panel or counts the time down, then tests whether the run is over, and only after that opens a
// crash offer, through the same pause code the button uses. The handlers share the crash and horn
// flags of Player, the flags of this class and GameUi::GameScr, whose pause value stops the clock.
// Coins and fuel change in the GameShop profile, which is saved when a career run ends and on a
// paid resume. A restart goes through Reset and keeps the scene loaded.
constexpr const char* kMenuScene = "GameUi";
constexpr int kCrashesBeforeLoss = 5;  // a run survives this many crashes; one more loses it
constexpr const char* kNoTimeLimit = "NO LIMIT";

// Accepts null, as do Shown and SetText, because the scene's fields start as null: a part the
// scene does not set is skipped and the run goes on without it.
void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// A missing panel counts as hidden, so HoldVehicle does not keep the car held for a screen that is
// not there.
bool Shown(const GameObject* object) {
    return object && object->activeSelf();
}

void SetText(Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// A float as the game writes it: the shortest text that reads back ("150", "125.5").
std::string FloatText(float value) {
    char digits[32];
    // The characters are not null-terminated, so the string is built from the end pointer that
    // comes back, not from the array alone.
    const auto written = NumberChars(digits, digits + sizeof digits, value);
    return std::string(digits, written.ptr);
}

// The profile's star grid has a cell for the current city and level (it always has after the
// menu's InitShop; a driving scene started on its own has no grid).
bool LevelInGrid(const GameShop& shop) {
    // Dimension 0 is the city and dimension 1 the level. Both indexes are checked at both ends
    // because ShowGameOverScreen writes a cell with them.
    const auto& grid = shop.CityLevelMissionCompleted;
    return !grid.empty() && shop.mGameLoc >= 0 && shop.mGameLoc < grid.GetLength(0) &&
           shop.curLevel >= 0 && shop.curLevel < grid.GetLength(1);
}

std::string ModeText(bool on, const char* whenOn, const char* whenOff) {
    return on ? whenOn : whenOff;
}

// Why the run is lost: the sixth crash ends it at once, so crashes are named before the time.
const char* LossReason() {
    // With six crashes and the clock below 1 at once, the text is "TOO MANY CRASHES".
    // ShowGameOverScreen asks only once the run is known to be lost, so the time is the one reason
    // left.
    return Player::CrashNumber > kCrashesBeforeLoss ? "TOO MANY CRASHES" : "TIME RAN OUT";
}

}  // namespace

// The price rises with the crash count, so the fifth crash, the last that can be resumed, costs
// 300.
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
    // Outside 1 to 5 nothing is charged, although ResumePriceShown still gives a price: for a
    // count of 0 it returns 25 and this returns 0.
    return crashNumber >= 1 && crashNumber <= 5 ? ResumePriceShown(crashNumber) : 0;
}

// Looked up at each call and null without a car or its Player component, so callers test the
// result before using it.
Player* GamePlayUI::player() const {
    return mCar ? mCar->GetComponent<Player>() : nullptr;
}

// ---- creation and start -----------------------------------------------------------------

void GamePlayUI::Awake() {
    // The mode is read once and kept in endless_, so the whole life of this scene follows one set
    // of rules.
    endless_ = EndlessRun::On();
    Application::SetVSyncCount(0);
    Application::SetTargetFrameRate(TargetFrame);
}

void GamePlayUI::Start() {
    // Starts as not won; only the win branch of ShowGameOverScreen sets it to true here, and
    // quitting the application removes the key.
    stored::kPlayerWonLastGame.Write(false);
    Show(CoinsNotAvailablePanel, false);
    isPlayerWonWithoutHorn = true;
    Show(StarsEffect, false);
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    isReachedWithoutCrash = true;
    TimeValue = LevelParameters::TimeLimit;
    SetText(TimeValueText, endless_ ? kNoTimeLimit : FloatText(TimeValue));
    if (endless_) EndlessRun::Restart();
    Show(EndRunButton, false);
    GameOverScreenShown = false;
    // Hidden before ShowStartScreen, which calls HoldVehicle: the hold is worked out from the
    // panels that are visible at that moment.
    Show(GameOverPanel, false);
    ShowStartScreen();
    isPauseWindowShown = false;
    isAccidentPointSpawned = false;

    const GameShop& shop = GameShop::IS();
    // The city number is the child index under mGORoad. The chosen road set is copied to the
    // origin, and Reset later restarts that copy instead of making another.
    Transform* roadSet = mGORoad ? mGORoad->transform()->GetChild(shop.mGameLoc) : nullptr;
    if (roadSet) {
        mTrack =
            Object::Instantiate(*roadSet->gameObject(), Vector3::zero(), Quaternion::identity());
        mTrack->SetActive(true);
    } else {
        Debug::LogError("GamePlayUI: no road set for city ", shop.mGameLoc);
    }
    OpenPanel(drivingcanvas::kControls, true);

    MusicClickShort = gameObject()->AddComponent<AudioSource>();
    MusicClickShort->SetClip(Resources::LoadAudioClip("sound/RPG_Menu_Twinkle_03"));
    WinMusic = gameObject()->AddComponent<AudioSource>();
    // The win sound takes its volume here, when the scene starts; ShowGameOverScreen only plays
    // it.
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
    stored::kPlayerWonLastGame.Forget();
}

// ---- the frame --------------------------------------------------------------------------

void GamePlayUI::Update() {
    // Logged on every frame, before any of the frame's changes to the run.
    Debug::LogDebug("Crash Number : ", Player::CrashNumber,
                    " GameShop.IS.mTotalCoins : ", GameShop::IS().mTotalCoins);
    if (Shown(GameOverPanel) || Shown(StartPanel)) {
        HoldVehicle();
        // Zeroed on each frame a panel is up, so that no speed from the drive is left when the
        // panel goes away.
        if (Player* vehicle = player()) vehicle->spd = 0;
    } else if (GameUi::GameScr != Scr::GamePauseScr && !endless_) {
        // Factor scales the clock: at 2, a second of driving costs two. The run is lost once the
        // value is below 1, not at 0, so a limit of 60 with Factor 1 lasts 59 seconds.
        TimeValue -= Time::deltaTime() * Factor;
        SetText(TimeValueText, std::to_string(ToIntClamped(TimeValue)) + " S");
    }
    const float accident = LevelParameters::AccidentPointDistance;
    // An endless run has no site and no clock: only crashes end it.
    const bool siteOrTime = !endless_ && (M::mDistance > accident - 21 || TimeValue < 1);
    if ((siteOrTime || Player::CrashNumber > kCrashesBeforeLoss) && !GameOverScreenShown) {
        // Set before the screen opens, so the result is handled once, though the condition stays
        // true on the following frames. It also blocks the crash offer further down, which is why
        // this test has to come first.
        GameOverScreenShown = true;
        ShowGameOverScreen();
    }
    if (!isAccidentPointSpawned && M::mDistance > accident - 500 && AccidentPointTemplate) {
        // Placed once the car is within 500 units: with the site at 3000, just after 2500. Reset
        // leaves the flag set, so a restarted run meets the same site object again.
        GameObject* site = Object::Instantiate(*AccidentPointTemplate, Vector3{0, 0, accident},
                                               Quaternion::identity());
        site->SetActive(true);
        isAccidentPointSpawned = true;
    }
    // The run's last crash ends it: no offer opens over the game-over screen.
    if (Player::isPlayerCrashed && !isPauseWindowShown && !GameOverScreenShown) {
        // Costs the run its mission of arriving without a crash; paying for the resume does not
        // give it back, only Reset does.
        isReachedWithoutCrash = false;
        // Player::isPlayerCrashed stays true while the offer is up, so this flag keeps the offer
        // from being opened again on every frame.
        isPauseWindowShown = true;
        if (endless_) EndlessRun::chain.Break();
        offersShown_ += 1;  // a label reset still pending from before must not undo this offer
        // The offer's texts are set before the pause menu opens, since the crash offer and the
        // ordinary pause share that one panel.
        DisplayWatchAdToResume();
        GameOverClick(Code(GameOverButton::Pause));
    }
    if (endless_) ShowChain();
    if (Application::targetFrameRate() != TargetFrame) Application::SetTargetFrameRate(TargetFrame);
}

// A chain of 0 or 1 hides the text. From 2 on it shows the multiplier, and the object is switched
// only when its visibility really changes.
void GamePlayUI::ShowChain() {
    if (!ChainText) return;
    const int length = EndlessRun::chain.length();
    const bool shown = length >= 2;
    if (shown) ChainText->SetText("x" + std::to_string(EndlessRun::chain.multiplier()));
    if (ChainText->gameObject()->activeSelf() != shown) ChainText->gameObject()->SetActive(shown);
}

// ---- the screens and their buttons ------------------------------------------------------

void GamePlayUI::HideStartScreen() {
    // The panel has to be hidden before HoldVehicle, which then finds no screen up and lets the
    // car go. The clock is set back to the full limit for the drive.
    PlayClick();
    Show(StartPanel, false);
    HoldVehicle();
    TimeValue = LevelParameters::TimeLimit;
}

void GamePlayUI::ShowStartScreen() {
    Show(StartPanel, true);
    HoldVehicle();
    SetText(TimeLimitText, endless_
                               ? std::string{"NO TIME LIMIT"}
                               : std::to_string(ToIntClamped(LevelParameters::TimeLimit)) + " Sec");
}

// Walks from the panel to its result block and on to the child, giving null when a step is
// missing. SetText ignores null, so callers pass the result straight on.
Text* GamePlayUI::ResultText(int child) const {
    Transform* block =
        GameOverPanel ? GameOverPanel->transform()->GetChild(gameoverpanel::kResult) : nullptr;
    Transform* node = block ? block->GetChild(child) : nullptr;
    return node ? node->GetComponent<Text>() : nullptr;
}

// Settles a career run: picks the texts for a loss or a win, books fuel, coins and stars, then
// shows the panel. Callers set GameOverScreenShown first, because a second call would charge or
// pay again.
void GamePlayUI::ShowGameOverScreen() {
    if (endless_) {
        ShowEndlessGameOver();
        return;
    }
    namespace R = gameoverresult;
    GameShop& shop = GameShop::IS();
    // Comes first so that a pause menu, settings panel or offer does not stay open together with
    // the result. It also clears the crash flag and the paused state.
    CloseRunPanels();
    Transform* panel = GameOverPanel ? GameOverPanel->transform() : nullptr;
    Transform* block = panel ? panel->GetChild(gameoverpanel::kResult) : nullptr;
    Transform* mainButton = block ? block->GetChild(R::kMainButton) : nullptr;
    Transform* mainText = mainButton ? mainButton->GetChild(R::kMainButtonLabel) : nullptr;
    Text* mainLabel = mainText ? mainText->GetComponent<Text>() : nullptr;
    Transform* winOnlyPart = block ? block->GetChild(R::kWinOnly) : nullptr;
    GameObject* winOnly = winOnlyPart ? winOnlyPart->gameObject() : nullptr;
    Transform* bannerPart = panel ? panel->GetChild(gameoverpanel::kWinBanner) : nullptr;
    GameObject* banner = bannerPart ? bannerPart->gameObject() : nullptr;
    if (TimeValue < 1 || Player::CrashNumber > kCrashesBeforeLoss) {
        SetText(mainLabel, "MAIN MENU");
        Show(winOnly, false);
        SetText(GameOverText, "You Lost");
        SetText(LossReasonText, LossReason());
        Show(banner, false);
        // A loss costs one unit of fuel unless IsUnlimitedFuel is 1. In this function a win takes
        // none.
        if (shop.IsUnlimitedFuel != 1) shop.mTotalFuel = SubtractSaturated(shop.mTotalFuel, 1);
        SetText(ResultText(R::kCoins), "0");
        SetText(ResultText(R::kDiamonds), "0");
    }
    const float accident = LevelParameters::AccidentPointDistance;
    // The same limit as in Update; the two must change together, or a run could end at the site
    // without being counted as a win. With the site at 3000, both hold beyond 2979.
    if (M::mDistance > accident - 21) {
        stored::kPlayerWonLastGame.Write(true);
        Show(banner, true);
        if (WinMusic) WinMusic->Play();
        SetText(mainLabel, "OK");
        Show(winOnly, true);
        SetText(GameOverText, "You Won");
        SetText(LossReasonText, "");
        if (StarsEffect) {
            StarsEffect->transform()->SetPosition({0, 0, accident - 20});
            StarsEffect->SetActive(true);
        }
        // The level's first star and the run's coins, then its two missions.
        if (LevelInGrid(shop)) shop.CityLevelMissionCompleted(shop.mGameLoc, shop.curLevel, 0) = 1;
        // This text and the amount added below are separate literals, so a change of the reward
        // has to be made in both.
        SetText(ResultText(R::kCoins), "100");
        shop.mTotalCoins = AddSaturated(shop.mTotalCoins, 100);
        UpdateStars(isReachedWithoutCrash, isPlayerWonWithoutHorn);
    }
    SetText(ResultText(R::kScore), "Score: " + std::to_string(ToIntClamped(M::mScore)));
    Show(GameOverPanel, true);
    // Called after the panel is shown, because the hold depends on its visibility.
    HoldVehicle();
    // One save at the end covers the fuel, coins and star changed above, so it must stay behind
    // them.
    shop.Save();
}

// Turns the pause menu into a crash offer; DisplayContinue undoes it and has to restore whatever
// is changed here. On the third crash it offers to resume for 100 coins with 2 crashes left.
void GamePlayUI::DisplayWatchAdToResume() {
    Show(SettingButton, false);
    SetText(PauseTitleText, "CRASHED");
    if (OfferInfoText) {
        // Crashes after this one that still leave a way back: the sixth ends the run.
        const int left = std::max(0, kCrashesBeforeLoss - Player::CrashNumber);
        OfferInfoText->SetText("Coins: " + std::to_string(GameShop::IS().mTotalCoins) +
                               "   Crashes left: " + std::to_string(left));
        OfferInfoText->gameObject()->SetActive(true);
    }
    if (ContinueButton) {
        if (auto* rect = ContinueButton->GetComponent<RectTransform>())
            rect->SetSizeDelta({400, 60});
    }
    SetText(ResumeContinueText,
            "Spend " + std::to_string(ResumePriceShown(Player::CrashNumber)) + " coins to resume");
    // Only an endless run can be ended from the offer; the EndRun case of GamePauseClick ignores
    // the code in a career run.
    Show(EndRunButton, endless_);
}

void GamePlayUI::GameOverClick(int val) {
    switch (static_cast<GameOverButton>(val)) {
        case GameOverButton::Menu:
            GameUi::GameScr = Scr::MenuScr;
            SceneManager::LoadScene(kMenuScene);
            break;
        case GameOverButton::Shop:
            GameUi::GameScr = Scr::ShopScr;
            SceneManager::LoadScene(kMenuScene);
            break;
        case GameOverButton::PlayAgain:
            Show(GameOverPanel, false);
            Show(StarsEffect, false);
            // Clears the crash and pause flags, which Reset does not touch. Left set, they would
            // bring the offer up again in the new run or keep its first offer from opening.
            CloseRunPanels();
            HoldVehicle();
            Reset();
            break;
        case GameOverButton::Pause:
            if (Player::isHornOn) {
                // Remembered so that Continue can sound the horn again. It is set only when the
                // horn was on, and Continue and Reset clear it.
                isHornOnBeforePause = true;
                Player::isHornOn = false;
                if (Player::MusicHorn) Player::MusicHorn->Pause();
            }
            OpenPanel(drivingcanvas::kPauseMenu, true);
            GameUi::GameScr = Scr::GamePauseScr;
            if (MusicBG) MusicBG->Pause();
            break;
        default:
            break;
    }
    // Update opens the crash offer through this function with the crash flag still set, so an
    // offer appears without a button click sound.
    if (!Player::isPlayerCrashed) PlayClick();
}

void GamePlayUI::GamePauseClick(int val) {
    GameShop& shop = GameShop::IS();
    switch (static_cast<PauseButton>(val)) {
        case PauseButton::Continue:
            // Only a crash costs anything; Continue from an ordinary pause skips the payment.
            // After the second crash the price is 50, so a wallet of 40 gets the message and one
            // of 50 is left with 0.
            if (Player::isPlayerCrashed) {
                const std::int32_t price = ResumePriceCharged(Player::CrashNumber);
                // Paying would leave the wallet below 0: compared, not subtracted, so that
                // no stored balance can overflow.
                if (shop.mTotalCoins < price) {
                    SetText(CoinsNeededText, "THE RESUME COSTS " + std::to_string(price) +
                                                 " COINS, YOU HAVE " +
                                                 std::to_string(shop.mTotalCoins));
                    Show(CoinsNotAvailablePanel, true);
                    return;  // the offer stays up and the run stays paused
                }
                shop.mTotalCoins = SubtractSaturated(shop.mTotalCoins, price);
                shop.Save();  // leaving by MAIN MENU or the window's close must not refund it
            }
            Player::isPlayerCrashed = false;
            GameUi::GameScr = Scr::GamePlayScr;
            OpenPanel(drivingcanvas::kPauseMenu, false);
            PlayMusic();
            if (isHornOnBeforePause) {
                isHornOnBeforePause = false;
                Player::isHornOn = true;
                if (Player::MusicHorn) Player::MusicHorn->Play();
            }
            break;
        case PauseButton::Settings:
            // The screen state stays at the pause value, so the clock does not run while the
            // settings are open.
            OpenPanel(drivingcanvas::kPauseMenu, false);
            OpenPanel(drivingcanvas::kSettings, true);
            PlayClick();
            return;  // a crash's offer stays pending behind the settings panel
        case PauseButton::Restart:
            Reset();
            OpenPanel(drivingcanvas::kPauseMenu, false);
            GameUi::GameScr = Scr::GamePlayScr;
            PlayMusic();
            break;
        case PauseButton::Menu:
            GameUi::GameScr = Scr::MenuScr;
            SceneManager::LoadScene(kMenuScene);
            break;
        case PauseButton::Modes:
            GameUi::GameScr = Scr::GameModeScr;
            SceneManager::LoadScene(kMenuScene);
            break;
        case PauseButton::EndRun:
            if (!endless_ || !Player::isPlayerCrashed || GameOverScreenShown) return;
            // Marked as shown before the call, as Update does, so that the next frame neither
            // settles the run a second time nor opens the offer again.
            GameOverScreenShown = true;
            ShowGameOverScreen();
            PlayClick();
            return;
        default:
            break;
    }
    // With both flags cleared the next crash can open a new offer. Cases that must leave a crash
    // pending return before this point.
    Player::isPlayerCrashed = false;
    isPauseWindowShown = false;
    // The menu keeps its crash labels for two more seconds; DisplayContinue then puts the ordinary
    // pause labels back.
    StartCoroutine(DelayDisplayContinue());
    PlayClick();
}

Routine GamePlayUI::DelayDisplayContinue() {
    // The count is kept from before the wait. If offer 1 is paid and a second crash comes within
    // the two seconds, the count is 2, the kept value 1, and the new offer's labels stay.
    const std::uint32_t offer = offersShown_;
    co_await WaitForSeconds{2};
    if (offer == offersShown_) DisplayContinue();
}

void GamePlayUI::DisplayContinue() {
    if (ContinueButton) {
        if (auto* rect = ContinueButton->GetComponent<RectTransform>())
            rect->SetSizeDelta({300, 60});
    }
    SetText(ResumeContinueText, "Continue");
    Show(EndRunButton, false);
    Show(SettingButton, true);
    SetText(PauseTitleText, "PAUSED");
    if (OfferInfoText) OfferInfoText->gameObject()->SetActive(false);
}

void GamePlayUI::GameSettingClick(int val) {
    GameShop& shop = GameShop::IS();
    const auto button = static_cast<SettingsButton>(val);
    switch (button) {
        case SettingsButton::Steering:
        case SettingsButton::Accelerator: {
            // A reference into the profile, so the toggle below changes the stored setting itself
            // and one block serves both switches.
            bool& mode = button == SettingsButton::Steering ? shop.isSenser : shop.isAuto;
            mode = !mode;
            ShowSettingTexts();
            setBreatpos();
            shop.Save();
            break;
        }
        case SettingsButton::Close:
            OpenPanel(drivingcanvas::kSettings, false);
            if (Player::isPlayerCrashed) {
                OpenPanel(drivingcanvas::kPauseMenu,
                          true);  // back to the crash's offer: only paying resumes
                break;
            }
            // Without a crash, closing the settings goes straight back to driving, not to the
            // pause menu, and the clock runs again.
            GameUi::GameScr = Scr::GamePlayScr;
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

// Shows the on-screen steering only while isSenser is off, and the pedals only while isAuto is
// off. Start and the settings switches call it to match the controls to the profile.
void GamePlayUI::setBreatpos() {
    Transform* controls = transform()->GetChild(drivingcanvas::kControls);
    if (!controls) return;
    const GameShop& shop = GameShop::IS();
    if (Transform* steering = controls->GetChild(drivingcontrols::kSteering))
        steering->gameObject()->SetActive(!shop.isSenser);
    if (Transform* pedals = controls->GetChild(drivingcontrols::kPedals))
        pedals->gameObject()->SetActive(!shop.isAuto);
}

// Puts the car, traffic, track, clock and horn back for a new run in the same scene. It leaves the
// crash and pause flags and the panels to its callers, which handle them before or after the call.
void GamePlayUI::Reset() {
    PlayMusic();
    if (Player* vehicle = player()) vehicle->reset();
    if (Ramp) Ramp->Restart();  // the first set-up again, before the traffic is placed
    if (endless_) EndlessRun::Restart();
    if (mOpponet) {
        if (auto* traffic = mOpponet->GetComponent<Opponent>()) traffic->Reset();
    }
    if (mTrack) {
        if (auto* track = mTrack->GetComponent<Track>()) track->ResetGame();
    }
    // Switched on directly as well, because OpenPanel only sets the animator's flag when the panel
    // has one and does not activate the object.
    if (Transform* controls = transform()->GetChild(drivingcanvas::kControls))
        controls->gameObject()->SetActive(true);
    OpenPanel(drivingcanvas::kControls, true);
    GameOverScreenShown = false;
    TimeValue = LevelParameters::TimeLimit;
    Player::isHornOn = false;
    isHornOnBeforePause = false;  // a pause of the run before must not sound it in this one
    if (Player::MusicHorn) Player::MusicHorn->Pause();
    Show(HornTurnOnButton, true);
    Show(HornTurnOffButton, false);
    isReachedWithoutCrash = true;
}

// ---- helpers -----------------------------------------------------------------------------

// Whatever of the run is still open: the pause menu and its settings, a crash's offer and the
// coins message. The run is no longer paused.
void GamePlayUI::CloseRunPanels() {
    OpenPanel(drivingcanvas::kPauseMenu, false);
    OpenPanel(drivingcanvas::kSettings, false);
    Show(CoinsNotAvailablePanel, false);
    if (Player::isPlayerCrashed || isPauseWindowShown) {
        Player::isPlayerCrashed = false;
        isPauseWindowShown = false;
        offersShown_ += 1;  // a label reset still pending has nothing left to do
        // Restores the labels at once instead of after the delay; the raised count makes a routine
        // that is still waiting do nothing.
        DisplayContinue();
    }
    // Only the paused state is changed back; any other screen value is left as it is.
    if (GameUi::GameScr == Scr::GamePauseScr) GameUi::GameScr = Scr::GamePlayScr;
}

// The vehicle learns it at once, so that it never moves in the frame a screen comes up.
void GamePlayUI::HoldVehicle() {
    if (Player* vehicle = player()) vehicle->isHeld = Shown(GameOverPanel) || Shown(StartPanel);
}

void GamePlayUI::PlayClick() {
    if (MusicClickShort) MusicClickShort->Play();  // at full volume, whatever the sound switch
}

void GamePlayUI::PlayMusic() {
    if (GameShop::IS().isMusic && MusicBG) MusicBG->Play();
}

// A panel with an Animator is opened and closed through its "isOpen" flag and stays active; one
// without is simply switched on or off.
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
    Transform* settings = transform()->GetChild(drivingcanvas::kSettings);
    Transform* rows = settings ? settings->GetChild(settingspanel::kRows) : nullptr;
    const std::pair<int, std::string> modes[] = {
        {settingsrows::kSteering, SteeringText(shop.isSenser)},
        {settingsrows::kAccelerator, ModeText(shop.isAuto, "AUTO", "MANUAL")}};
    for (const auto& [row, text] : modes) {
        // Each step down to the label may give null, and then that row is skipped while the other
        // is still written.
        Transform* line = rows ? rows->GetChild(row) : nullptr;
        Transform* box = line ? line->GetChild(settingsrow::kModeSwitch) : nullptr;
        Transform* label = box ? box->GetChild(settingsrow::kModeText) : nullptr;
        if (label) SetText(label->GetComponent<Text>(), text);
    }
}

}  // namespace rd
