// Run flow: the start screen and countdown, pause and paid resume offers, losing by time or
// crashes, winning at the accident site, restarts and the settings panel — played through the
// real screens.
#include "OpponentFixture.hpp"
#include "gameplay/ControlsHint.hpp"
#include "gameplay/LevelParameters.hpp"
#include "gameplay/RunState.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"

namespace rd::test {
namespace {

// Fixture for playing a run through its screens. The helpers either read the canvas by object path
// or push the run into a crash, and there are two ways to crash: Crash() writes the vehicle's
// report by hand, so a test can choose the crash count, while CrashIntoTraffic() needs a moving
// vehicle and lets a real collision do the counting.
class RunFlow : public OpponentFixture {
  protected:
    // Gives a marker holding the path when the object is not found or has no Text, so a failed
    // comparison prints which path was wrong instead of dereferencing null.
    std::string TextAt(const std::string& path) {
        GameObject* object = GameObject::Find(path);
        return object && object->GetComponent<Text>() ? object->GetComponent<Text>()->text()
                                                      : "<missing " + path + ">";
    }
    // Found means shown: a panel that is closed is not found, just like a path that does not
    // exist. A misspelt path therefore satisfies a "not shown" check. Fading does not count, so
    // the HUD's transparency has to be read from its CanvasGroup.
    bool IsShown(const std::string& path) { return GameObject::Find(path) != nullptr; }
    // A crash as the vehicle reports it.
    void Crash() {
        // Both values are set before the frame runs, so the run controller sees one complete
        // crash. The count is raised rather than set: a test that first writes CrashNumber = 1
        // gets the second crash here, with its price of 50 coins.
        Player::isPlayerCrashed = true;
        Player::CrashNumber += 1;
        Frame();
    }
    // Only taps the button and does not check that the run resumed; with too few coins the run is
    // still paused afterwards. The 20 frames are a third of a second at 60 frames per second.
    void Continue() {
        Frame(20);  // the pause menu opens
        Tap("GamePlayCanvas/PauseMenu/Continue");
    }
    // Reads the label through the controller's own pointer, so it also works while the pause menu
    // is closed, where TextAt() would return its missing marker.
    std::string OfferText() { return run->ResumeContinueText->text(); }
    // A real crash: a standing traffic vehicle just ahead in the vehicle's own lane, driven
    // into within two seconds.
    void CrashIntoTraffic() {
        // Looked up on each call, because the object belongs to the scene the test has just
        // loaded.
        traffic = GameObject::Find("Traffic")->GetComponent<Opponent>();
        ClearRoad();
        Put(24, X(), 6);
        const int before = Player::CrashNumber;
        // Stops at the first change of the count, so no further frame runs after the crash. The
        // limit of 100 frames is about 1.7 seconds, which also keeps the crash inside the two
        // seconds of a pending label routine.
        for (int i = 0; i < 100 && Player::CrashNumber == before; ++i)
            Frame();
        // A failed ASSERT leaves only this helper, and the calling test carries on with its own
        // checks.
        ASSERT_EQ(Player::CrashNumber, before + 1) << "the vehicle ran into it";
    }
};

TEST_F(RunFlow, TheStartScreenShowsTheLimitAndTheCountdownStartsAfterIt) {
    LoadWithStartScreen();
    EXPECT_TRUE(IsShown("GamePlayCanvas/StartPanel"));
    EXPECT_EQ(TextAt("GamePlayCanvas/StartPanel/TimeLimit"), "150 Sec");
    EXPECT_EQ(run->TimeValueText->text(), "150");
    // Switched on once the start screen is up, so the zero speed below comes from the screen
    // holding the vehicle and not from a missing accelerator.
    GameShop::IS().isAuto = true;
    Frame(30);
    EXPECT_EQ(player->spd, 0) << "held while the start screen is up";
    EXPECT_EQ(run->TimeValueText->text(), "150");
    Tap("GamePlayCanvas/StartPanel/Start");
    EXPECT_FALSE(IsShown("GamePlayCanvas/StartPanel"));
    Frame(30);
    // Half a second of driving leaves about 149.5, and the display drops the fraction. The " S"
    // suffix appears only once the countdown writes the text; until then the plain limit stands
    // there.
    EXPECT_EQ(run->TimeValueText->text(), "149 S");
}

// The panels over the road are see-through; the HUD beneath fades out while one is open, so
// their texts are not read over its numbers and pedals, and comes back as the panel closes.
TEST_F(RunFlow, TheHudFadesOutUnderTheRunsPanelsAndComesBackAsTheyClose) {
    LoadWithStartScreen();
    auto* hud = GameObject::Find("GamePlayCanvas/Controls")->GetComponent<CanvasGroup>();
    // Stops the test here if the group is missing, since the lines below dereference it.
    ASSERT_NE(hud, nullptr);
    Frame();
    EXPECT_EQ(hud->alpha, 0) << "under the start screen";
    Tap("GamePlayCanvas/StartPanel/Start");
    EXPECT_EQ(hud->alpha, 1);
    // Alpha and raycasts have to change together: a HUD that is visible but blocks no raycasts
    // could not be tapped, and an invisible one that did would take taps meant for the panel.
    EXPECT_TRUE(hud->blocksRaycasts);

    Tap("GamePlayCanvas/Controls/Pause");
    EXPECT_EQ(hud->alpha, 0) << "under the pause menu";
    EXPECT_FALSE(hud->blocksRaycasts);
    Continue();
    EXPECT_EQ(hud->alpha, 1) << "back while the menu closes";
    // Tapped without waiting for the menu to finish closing, to show that the HUD takes input
    // again from the moment of the resume.
    Tap("GamePlayCanvas/Controls/Pause");
    EXPECT_EQ(GameUi::GameScr, Scr::GamePauseScr) << "its pause button answers at once";
    Continue();

    // Writing the distance ends the run at the site without driving the whole way.
    M::mDistance = LevelParameters::AccidentPointDistance;
    Frame(2);
    ASSERT_TRUE(IsShown("GamePlayCanvas/GameOverPanel"));
    EXPECT_EQ(hud->alpha, 0) << "under the result";
}

// The HUD only fades: a pedal held as a panel opens still hears the finger lift.
TEST_F(RunFlow, APedalHeldAsThePauseMenuOpensIsReleasedByTheLiftedFinger) {
    Load();
    HoldButton(1, kRace);
    Frame();
    ASSERT_TRUE(player->isForword);
    // The pause comes from the key because the finger has to stay on the pedal while the menu
    // opens.
    script->Press(KeyCode::P);
    Frame();
    script->Release(KeyCode::P);
    Frame();
    ASSERT_EQ(GameUi::GameScr, Scr::GamePauseScr);
    LiftFinger(1);
    Frame();
    // The pedal no longer takes new touches under the menu, yet it must still get the release of
    // the touch it already holds. Were it deactivated instead of faded, the accelerator could stay
    // on after the resume.
    EXPECT_FALSE(player->isForword);
}

TEST_F(RunFlow, TheAutomaticAcceleratorLeavesTheVehicleStandingOnTheStartAndGameOverScreens) {
    GameShop::IS().isAuto = true;
    LoadWithStartScreen();
    const Vector3 start = player->transform()->position();
    Frame(60);
    EXPECT_EQ(player->transform()->position(), start) << "start screen";
    EXPECT_EQ(M::mDistance, 0);
    Tap("GamePlayCanvas/StartPanel/Start");
    Frame(30);
    // Proves that the accelerator works in this scene; without it the two standstill checks would
    // also pass for a vehicle that cannot move.
    ASSERT_GT(M::mDistance, 1) << "driving once the start screen is gone";
    // Anything below one second left loses at the next frame, so half a second ends the run at
    // once.
    run->TimeValue = 0.5f;
    Frame();
    ASSERT_TRUE(run->GameOverScreenShown);
    // One more frame passes before the position is noted, so movement belonging to the frame that
    // ended the run is not mistaken for creeping.
    Frame();
    const Vector3 over = player->transform()->position();
    const float distance = M::mDistance;
    Frame(60);
    EXPECT_EQ(player->transform()->position(), over) << "game-over screen";
    EXPECT_EQ(M::mDistance, distance);
}

TEST_F(RunFlow, RunningOutOfTimeLosesAndCostsAFuelBottle) {
    GameShop::IS().mTotalFuel = 0;
    Load();
    // Three frames of 1/60 s take 0.05 off and leave 1.00, which still drives. The fourth leaves
    // about 0.98, which loses and is displayed as 0.
    run->TimeValue = 1.05f;
    Frame(3);
    EXPECT_FALSE(run->GameOverScreenShown) << "exactly 1 second left still drives";
    Frame();
    EXPECT_TRUE(run->GameOverScreenShown);
    EXPECT_EQ(run->TimeValueText->text(), "0 S");
    EXPECT_EQ(run->GameOverText->text(), "You Lost");
    EXPECT_EQ(TextAt("GamePlayCanvas/GameOverPanel/Result/Main/Text"), "MAIN MENU");
    EXPECT_FALSE(IsShown("GamePlayCanvas/GameOverPanel/WinBanner"));
    EXPECT_EQ(GameShop::IS().mTotalFuel, -1) << "no lower limit";
    // The coins won by this run, not the player's total.
    EXPECT_EQ(TextAt("GamePlayCanvas/GameOverPanel/Result/Coins"), "0");
}

TEST_F(RunFlow, UnlimitedFuelIsNotTouchedByALoss) {
    GameShop::IS().IsUnlimitedFuel = 1;
    GameShop::IS().mTotalFuel = 3;
    Load();
    run->TimeValue = 0.5f;
    Frame();
    // Confirms that the run was really lost; otherwise the unchanged fuel below would prove
    // nothing.
    EXPECT_EQ(run->GameOverText->text(), "You Lost");
    EXPECT_EQ(GameShop::IS().mTotalFuel, 3);
}

TEST_F(RunFlow, ACrashPausesWithAnOfferAndContinuingPaysItsPrice) {
    Load();
    // Noted after Load() so that the price is measured against what the player holds as the run
    // begins.
    const int coins = GameShop::IS().mTotalCoins;
    Crash();
    EXPECT_EQ(GameUi::GameScr, Scr::GamePauseScr);
    EXPECT_EQ(OfferText(), "Spend 25 coins to resume");
    // The button is 400 wide while it carries the longer offer text and 300 with the plain label,
    // so text and width have to be switched together.
    EXPECT_EQ(run->ContinueButton->GetComponent<RectTransform>()->sizeDelta().x, 400);
    EXPECT_FALSE(run->SettingButton->activeSelf());
    EXPECT_FALSE(run->isReachedWithoutCrash);
    // This raises the count to 2, whose price is 50. The label staying at 25 shows that the open
    // offer was not rewritten.
    Crash();  // a further crash while the offer is up opens no second offer
    EXPECT_EQ(OfferText(), "Spend 25 coins to resume");
    // Put back to 1 because the charge follows the crash count: at 2 the resume would cost 50 and
    // not the 25 on the label.
    Player::CrashNumber = 1;
    Continue();
    EXPECT_EQ(GameShop::IS().mTotalCoins, coins - 25);
    EXPECT_EQ(GameUi::GameScr, Scr::GamePlayScr);
    EXPECT_FALSE(Player::isPlayerCrashed);
    // 125 frames are about 2.08 seconds, just past the label's delay.
    Frame(125);  // two seconds later the label is back
    EXPECT_EQ(OfferText(), "Continue");
    EXPECT_EQ(run->ContinueButton->GetComponent<RectTransform>()->sizeDelta().x, 300);
    EXPECT_TRUE(run->SettingButton->activeSelf());
}

TEST_F(RunFlow, ClosingTheSettingsAfterACrashReturnsToTheOfferAtItsPrice) {
    Load();
    const int coins = GameShop::IS().mTotalCoins;
    Crash();
    Frame(20);
    Tap("GamePlayCanvas/PauseMenu/Settings");
    Frame(20);
    Tap("GamePlayCanvas/Settings/Close");
    // 150 frames are 2.5 seconds. Had closing the settings started the label routine, it would
    // have replaced the offer with "Continue" by now.
    Frame(150);  // longer than the label's two seconds
    EXPECT_EQ(GameUi::GameScr, Scr::GamePauseScr) << "closing the settings is no free resume";
    EXPECT_TRUE(Player::isPlayerCrashed);
    EXPECT_TRUE(IsShown("GamePlayCanvas/PauseMenu"));
    EXPECT_FALSE(IsShown("GamePlayCanvas/Settings"));
    EXPECT_EQ(OfferText(), "Spend 25 coins to resume");
    EXPECT_FALSE(run->SettingButton->activeSelf());
    // Tapped directly, without the Continue() helper, because the menu is already open again.
    Tap("GamePlayCanvas/PauseMenu/Continue");
    EXPECT_EQ(GameShop::IS().mTotalCoins, coins - 25);
    EXPECT_EQ(GameUi::GameScr, Scr::GamePlayScr);
}

// The counterpart of the crash case above: with no crash to pay for, closing the settings goes
// straight back to driving and does not stop at the pause menu.
TEST_F(RunFlow, ClosingTheSettingsAfterAPlainPauseResumes) {
    Load();
    Tap("GamePlayCanvas/Controls/Pause");
    Frame(20);
    Tap("GamePlayCanvas/PauseMenu/Settings");
    Frame(20);
    Tap("GamePlayCanvas/Settings/Close");
    EXPECT_EQ(GameUi::GameScr, Scr::GamePlayScr);
    // Gives the menu time to finish closing; the game state is already back to playing before it
    // has gone.
    Frame(20);
    EXPECT_FALSE(IsShown("GamePlayCanvas/PauseMenu"));
}

TEST_F(RunFlow, ACrashSoonAfterAResumeKeepsItsOfferUntilPaid) {
    GameShop::IS().isAuto = true;
    Load();
    Tap("GamePlayCanvas/Controls/Pause");
    Continue();  // the label's two-second routine is now pending
    CrashIntoTraffic();
    // Long enough for the routine of the first resume to come due. If it still ran, it would turn
    // the offer back into "Continue", narrow the button and show the pause button.
    Frame(150);
    EXPECT_EQ(GameUi::GameScr, Scr::GamePauseScr);
    EXPECT_EQ(OfferText(), "Spend 25 coins to resume") << "the earlier routine is cancelled";
    EXPECT_EQ(run->ContinueButton->GetComponent<RectTransform>()->sizeDelta().x, 400);
    EXPECT_FALSE(run->SettingButton->activeSelf());
    const int coins = GameShop::IS().mTotalCoins;
    Tap("GamePlayCanvas/PauseMenu/Continue");
    EXPECT_EQ(GameShop::IS().mTotalCoins, coins - 25);
    // The paid resume starts a routine of its own, and this one has to run to its end.
    Frame(125);
    EXPECT_EQ(OfferText(), "Continue");
    EXPECT_TRUE(run->SettingButton->activeSelf());
}

TEST_F(RunFlow, TheCrashOfferShowsTheCoinsAndTheCrashesLeft) {
    GameShop::IS().mTotalCoins = 140;
    Load();
    Tap("GamePlayCanvas/Controls/Pause");
    Frame(20);
    EXPECT_EQ(TextAt("GamePlayCanvas/PauseMenu/Title"), "PAUSED");
    EXPECT_FALSE(IsShown("GamePlayCanvas/PauseMenu/OfferInfo")) << "a plain pause offers nothing";
    Continue();
    // With the count at 1, the reported crash becomes the second. Five crashes can be resumed, so
    // 5 - 2 = 3 are left.
    Player::CrashNumber = 1;
    Crash();  // the second: three more leave a way back, the sixth loses
    Frame(20);
    EXPECT_EQ(TextAt("GamePlayCanvas/PauseMenu/Title"), "CRASHED");
    EXPECT_EQ(TextAt("GamePlayCanvas/PauseMenu/OfferInfo"), "Coins: 140   Crashes left: 3");
    Tap("GamePlayCanvas/PauseMenu/Continue");
    // Waits until the label is plain again, so the next pause shows whether the title and the
    // offer line were cleared as well.
    Frame(125);
    EXPECT_EQ(OfferText(), "Continue");
    Tap("GamePlayCanvas/Controls/Pause");
    Frame(20);
    EXPECT_EQ(TextAt("GamePlayCanvas/PauseMenu/Title"), "PAUSED");
    EXPECT_FALSE(IsShown("GamePlayCanvas/PauseMenu/OfferInfo"));
}

TEST_F(RunFlow, TooFewCoinsKeepTheRunPausedAndTheCoinsUntouched) {
    GameShop::IS().mTotalCoins = 40;
    Load();
    Player::CrashNumber = 1;
    Crash();  // the second crash: 50 coins
    EXPECT_EQ(OfferText(), "Spend 50 coins to resume");
    // The tap is refused, since 40 coins do not cover 50: nothing is deducted and the message
    // opens over a run that is still paused.
    Continue();
    EXPECT_EQ(GameShop::IS().mTotalCoins, 40);
    EXPECT_TRUE(IsShown("GamePlayCanvas/CoinsNotAvailable"));
    EXPECT_EQ(TextAt("GamePlayCanvas/CoinsNotAvailable/Needed"),
              "THE RESUME COSTS 50 COINS, YOU HAVE 40");
    EXPECT_EQ(GameUi::GameScr, Scr::GamePauseScr);
    Tap("GamePlayCanvas/CoinsNotAvailable/Ok");
    EXPECT_FALSE(IsShown("GamePlayCanvas/CoinsNotAvailable"));
}

// Refused a resume, the player is not stuck: back to the offer, a new run at no cost, or the
// menu, each from the message itself.
TEST_F(RunFlow, TheCoinsMessageOffersTheWaysOnWithoutPaying) {
    enum class Then { Offer, NewRun, Menu };
    struct Case {
        const char* button;
        Then then;
    };
    const Case cases[] = {{"Ok", Then::Offer}, {"Restart", Then::NewRun}, {"Menu", Then::Menu}};
    // Registers a scene of one object under the menu's name, so that finding this object later
    // proves the scene change took place.
    SceneManager::Register("GameUi", [] { GameObject::Create("MenuStandIn"); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Set on each pass, and the scene is loaded anew, so no way out depends on how the one
        // before it ended. Ten coins are below the first price of 25.
        GameShop::IS().mTotalCoins = 10;
        Load();
        Crash();  // 25 coins
        Continue();
        ASSERT_TRUE(IsShown("GamePlayCanvas/CoinsNotAvailable"));
        Tap(std::string{"GamePlayCanvas/CoinsNotAvailable/"} + c.button);
        EXPECT_EQ(GameShop::IS().mTotalCoins, 10) << "nothing paid";
        switch (c.then) {
            case Then::Offer:
                EXPECT_FALSE(IsShown("GamePlayCanvas/CoinsNotAvailable"));
                EXPECT_EQ(GameUi::GameScr, Scr::GamePauseScr);
                EXPECT_EQ(OfferText(), "Spend 25 coins to resume");
                break;
            case Then::NewRun:
                EXPECT_FALSE(IsShown("GamePlayCanvas/CoinsNotAvailable"));
                // Longer than the pause menu takes to open, so an offer left over from the crash
                // would have come up by now.
                Frame(30);
                EXPECT_EQ(GameUi::GameScr, Scr::GamePlayScr);
                EXPECT_FALSE(IsShown("GamePlayCanvas/PauseMenu"));
                EXPECT_EQ(Player::CrashNumber, 0);
                EXPECT_FALSE(Player::isPlayerCrashed);
                break;
            case Then::Menu:
                // The menu scene is looked for only after a further frame, which lets the
                // requested load take effect.
                Frame();
                EXPECT_EQ(GameUi::GameScr, Scr::MenuScr);
                EXPECT_NE(GameObject::Find("MenuStandIn"), nullptr) << "the menu scene loaded";
                break;
        }
    }
}

TEST_F(RunFlow, TheSixthCrashLosesWithNoOfferLeftOverTheGameOverScreen) {
    GameShop::IS().isAuto = true;
    Load();
    // Five crashes are already counted, so the real collision below is the sixth and takes the
    // path that ends the run.
    Player::CrashNumber = 5;
    const int coins = GameShop::IS().mTotalCoins;
    CrashIntoTraffic();
    // More than the 20 frames the pause menu needs, so an offer opened by mistake would be
    // visible.
    Frame(30);
    EXPECT_EQ(run->GameOverText->text(), "You Lost");
    EXPECT_EQ(TextAt("GamePlayCanvas/GameOverPanel/Result/LossReason"), "TOO MANY CRASHES");
    EXPECT_TRUE(IsShown("GamePlayCanvas/GameOverPanel"));
    EXPECT_FALSE(IsShown("GamePlayCanvas/PauseMenu")) << "no offer for a run that is over";
    EXPECT_NE(GameUi::GameScr, Scr::GamePauseScr);
    // The shown price falls back to 25 for six crashes, so an offer written here would read "Spend
    // 25 coins to resume". The plain label proves that none was written.
    EXPECT_EQ(OfferText(), "Continue");
    EXPECT_EQ(GameShop::IS().mTotalCoins, coins);
}

TEST_F(RunFlow, PlayAgainAfterLosingByCrashesDrivesAFreshRun) {
    GameShop::IS().isAuto = true;
    Load();
    Player::CrashNumber = 5;
    CrashIntoTraffic();
    Frame();
    ASSERT_TRUE(run->GameOverScreenShown);
    Tap("GamePlayCanvas/GameOverPanel/Result/PlayAgain");
    EXPECT_FALSE(IsShown("GamePlayCanvas/GameOverPanel"));
    EXPECT_FALSE(IsShown("GamePlayCanvas/StartPanel")) << "a restart has no start screen";
    // Gives leftovers of the lost run, such as a crash flag or a pending offer, time to stop the
    // new one. It also takes half a second off the clock, hence the limit less one in the text
    // below.
    Frame(30);
    EXPECT_FALSE(IsShown("GamePlayCanvas/PauseMenu"));
    EXPECT_EQ(GameUi::GameScr, Scr::GamePlayScr);
    EXPECT_FALSE(Player::isPlayerCrashed);
    EXPECT_EQ(Player::CrashNumber, 0);
    EXPECT_GT(M::mDistance, 2) << "the new run drives";
    EXPECT_EQ(run->TimeValueText->text(),
              std::to_string(static_cast<int>(LevelParameters::TimeLimit) - 1) + " S");
    EXPECT_TRUE(run->SettingButton->activeSelf()) << "the pause button is back";
}

TEST_F(RunFlow, PausingWithTheSirenOnResumesItAndARestartLeavesItOff) {
    Load();
    Tap("GamePlayCanvas/Controls/Siren/HornOn");
    ASSERT_TRUE(Player::isHornOn);
    Tap("GamePlayCanvas/Controls/Pause");
    // Pausing really switches the siren off, flag and sound alike, so the resume has to remember
    // that it was on.
    EXPECT_FALSE(Player::isHornOn);
    EXPECT_FALSE(Player::MusicHorn->isPlaying());
    const int coins = GameShop::IS().mTotalCoins;
    Continue();
    EXPECT_TRUE(Player::isHornOn);
    EXPECT_TRUE(Player::MusicHorn->isPlaying());
    EXPECT_EQ(GameShop::IS().mTotalCoins, coins) << "a pause without a crash costs nothing";

    // Paused again with the siren on, so the restart has a remembered siren to drop.
    Tap("GamePlayCanvas/Controls/Pause");
    Frame(20);
    Tap("GamePlayCanvas/PauseMenu/Restart");
    EXPECT_FALSE(Player::isHornOn);
    // The HornOn button is shown while the siren is off, so the control has to return to this
    // state together with the flag.
    EXPECT_TRUE(IsShown("GamePlayCanvas/Controls/Siren/HornOn"));
    EXPECT_EQ(GameUi::GameScr, Scr::GamePlayScr);
}

TEST_F(RunFlow, ARestartForgetsTheSirenOfTheRunBefore) {
    Load();
    Tap("GamePlayCanvas/Controls/Siren/HornOn");
    Tap("GamePlayCanvas/Controls/Pause");
    Frame(20);
    Tap("GamePlayCanvas/PauseMenu/Restart");
    ASSERT_TRUE(GamePlayUI::isPlayerWonWithoutHorn) << "a fresh run";
    // The pause and resume in the new run are what would bring back a siren remembered from the
    // old one. That would sound it unasked and also close the no-siren mission.
    Tap("GamePlayCanvas/Controls/Pause");
    Continue();
    EXPECT_FALSE(Player::isHornOn);
    EXPECT_FALSE(Player::MusicHorn->isPlaying());
    EXPECT_TRUE(IsShown("GamePlayCanvas/Controls/Siren/HornOn"));
    EXPECT_TRUE(GamePlayUI::isPlayerWonWithoutHorn) << "the no-siren mission stays open";
}

TEST_F(RunFlow, TheSettingsPanelSwitchesSteeringAndSavesTheProfile) {
    // The login mode is set before loading, and the setting is then expected under a key that
    // begins with "Guest".
    PlayerPrefs::SetString("LoginMode", "Guest");
    Load();
    EXPECT_TRUE(IsShown("GamePlayCanvas/Controls/Steering"));
    Tap("GamePlayCanvas/Controls/Pause");
    Frame(20);
    Tap("GamePlayCanvas/PauseMenu/Settings");
    Frame(20);
    EXPECT_EQ(TextAt("GamePlayCanvas/Settings/Rows/STEERING/Mode/Text"), "TOUCH");
    Tap("GamePlayCanvas/Settings/Rows/STEERING/Mode");
    EXPECT_TRUE(GameShop::IS().isSenser);
    EXPECT_EQ(TextAt("GamePlayCanvas/Settings/Rows/STEERING/Mode/Text"), "TILT\n(NO SENSOR)")
        << "this device has no accelerometer";
    EXPECT_FALSE(IsShown("GamePlayCanvas/Controls/Steering")) << "tilt hides the buttons at once";
    // The default of -1 tells a key that was not written apart from a saved 0.
    EXPECT_EQ(PlayerPrefs::GetInt("GuestIsSensor", -1), 1);
    Tap("GamePlayCanvas/Settings/Rows/ACCELERATOR/Mode");
    EXPECT_TRUE(GameShop::IS().isAuto);
    EXPECT_FALSE(IsShown("GamePlayCanvas/Controls/Pedals"));
    Tap("GamePlayCanvas/Settings/Close");
    EXPECT_EQ(GameUi::GameScr, Scr::GamePlayScr);
}

TEST_F(RunFlow, ReachingTheSiteWinsPlacesItAndRemembersTheWin) {
    Load();
    // The site is placed well before it is reached. Only the distance is written here; the site
    // stands at a fixed z of 5000.
    M::mDistance = 4550;
    Frame();
    EXPECT_TRUE(run->isAccidentPointSpawned);
    GameObject* site = GameObject::Find("AccidentPoint(Clone)");
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->transform()->position().z, 5000);
    // Half a unit short of 4980 already counts as arrived, and the run is won in a single frame
    // with the vehicle standing.
    M::mDistance = 4979.5f;
    Frame();
    EXPECT_EQ(run->GameOverText->text(), "You Won");
    EXPECT_EQ(TextAt("GamePlayCanvas/GameOverPanel/Result/Main/Text"), "OK");
    EXPECT_TRUE(IsShown("GamePlayCanvas/GameOverPanel/WinBanner"));
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerWonLastGame"), 1);
    EXPECT_TRUE(run->StarsEffect->activeSelf());
    // The effect appears 20 units in front of the site, at the line where the vehicle stops.
    EXPECT_EQ(run->StarsEffect->transform()->position().z, 4980);
    EXPECT_TRUE(run->WinMusic->isPlaying());
}

TEST_F(RunFlow, AWinInTheLastSecondStillCostsAFuelBottle) {
    Load();
    const int fuel = GameShop::IS().mTotalFuel;
    // Under one second left and beyond the line, both ends are due in the same frame. The win
    // decides the headline, while the expired clock still costs the bottle.
    run->TimeValue = 0.9f;
    M::mDistance = 4985;
    Frame();
    EXPECT_EQ(run->GameOverText->text(), "You Won");
    EXPECT_EQ(GameShop::IS().mTotalFuel, fuel - 1);
}

TEST_F(RunFlow, PlayAgainStartsAFreshRunInTheSameScene) {
    Load();
    M::mDistance = 4985;
    Frame();
    ASSERT_TRUE(run->GameOverScreenShown);
    Tap("GamePlayCanvas/GameOverPanel/Result/PlayAgain");
    EXPECT_FALSE(run->GameOverScreenShown);
    EXPECT_FALSE(IsShown("GamePlayCanvas/GameOverPanel"));
    // Not compared with exactly 0, as the new run is already under way when the tap returns.
    EXPECT_LT(M::mDistance, 5);
    // The tolerance is a little more than one frame of 1/60 s, so the clock may have counted one
    // frame but hardly more.
    EXPECT_NEAR(run->TimeValue, LevelParameters::TimeLimit, 0.02f);  // counting again
    EXPECT_FALSE(IsShown("GamePlayCanvas/StartPanel")) << "a restart has no start screen";
}

// Every text and part of the game-over screen is written at each end, whatever the end
// before it left there; on a level of 125 seconds, so no text is the screens' own.
TEST_F(RunFlow, EachEndRewritesTheWholeGameOverScreen) {
    // Chosen before the scene loads, so that the start screen and the clock are both written from
    // this level's limit.
    GameShop::IS().curLevel = 1;
    LoadWithStartScreen();
    EXPECT_EQ(TextAt("GamePlayCanvas/StartPanel/TimeLimit"), "125 Sec");
    EXPECT_EQ(run->TimeValueText->text(), "125");
    Tap("GamePlayCanvas/StartPanel/Start");
    struct End {
        const char* how;
        bool won;
        const char* headline;
        const char* mainLabel;
        const char* coins;
        const char* diamonds;
        const char* reason;
    };
    // The order matters: the win comes between two losses, so each end after the first has to
    // overwrite the opposite headline, label, rewards and reason. A part written only on a win, or
    // only on a loss, would show its old value in the next pass.
    const End ends[] = {
        {"lost by time", false, "You Lost", "MAIN MENU", "0", "0", "TIME RAN OUT"},
        {"won with the siren", true, "You Won", "OK", "100", "25", ""},  // no-siren star missed
        {"lost by time after a win", false, "You Lost", "MAIN MENU", "0", "0", "TIME RAN OUT"},
    };
    bool first = true;
    for (const End& end : ends) {
        SCOPED_TRACE(end.how);
        // The first pass drives on from the start screen; the later ones have to leave the result
        // of the pass before.
        if (!first) Tap("GamePlayCanvas/GameOverPanel/Result/PlayAgain");
        first = false;
        Frame(30);
        ASSERT_FALSE(IsShown("GamePlayCanvas/GameOverPanel"));
        // Half a second off 125 leaves about 124.5, shown as 124. It also proves that the restart
        // reset the clock, which a loss had left below one second.
        EXPECT_EQ(run->TimeValueText->text(), "124 S");
        if (end.won) {
            // Sounding the siren gives up the no-siren reward, so the expected 100 coins and 25
            // diamonds are those of a win without it.
            Tap("GamePlayCanvas/Controls/Siren/HornOn");
            M::mDistance = 4985;
        } else {
            run->TimeValue = 0.5f;
        }
        Frame();
        ASSERT_TRUE(IsShown("GamePlayCanvas/GameOverPanel"));
        EXPECT_EQ(run->GameOverText->text(), end.headline);
        EXPECT_EQ(TextAt("GamePlayCanvas/GameOverPanel/Result/Main/Text"), end.mainLabel);
        EXPECT_EQ(IsShown("GamePlayCanvas/GameOverPanel/WinBanner"), end.won);
        EXPECT_EQ(IsShown("GamePlayCanvas/GameOverPanel/Result/WinOnly"), end.won);
        EXPECT_EQ(TextAt("GamePlayCanvas/GameOverPanel/Result/Coins"), end.coins);
        EXPECT_EQ(TextAt("GamePlayCanvas/GameOverPanel/Result/Diamonds"), end.diamonds);
        EXPECT_EQ(TextAt("GamePlayCanvas/GameOverPanel/Result/LossReason"), end.reason);
        EXPECT_EQ(TextAt("GamePlayCanvas/GameOverPanel/Result/Score"),
                  "Score: " + std::to_string(static_cast<int>(M::mScore)));
    }
}

TEST_F(RunFlow, QuittingForgetsTheLastWin) {
    Load();
    // Written by hand so that there is a win to forget; the check after quitting would otherwise
    // pass on an empty store.
    PlayerPrefs::SetInt("PlayerWonLastGame", 1);
    Application::Quit();
    Frame();
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerWonLastGame"));
}

TEST_F(RunFlow, KeysPressTheSameButtonsAsFingers) {
    Load();
    script->Tap(KeyCode::Space);
    Frame();
    EXPECT_TRUE(Player::isHornOn);
    // The same key switches the siren off again, because the button it presses is whichever of the
    // two siren buttons is showing.
    script->Tap(KeyCode::Space);
    Frame();
    EXPECT_FALSE(Player::isHornOn);
    script->Tap(KeyCode::P);
    Frame(20);
    EXPECT_EQ(GameUi::GameScr, Scr::GamePauseScr);
    // With the pause menu in front, Escape continues the run. No crash preceded it, so there is
    // nothing to pay.
    script->Tap(KeyCode::Escape);
    Frame();
    EXPECT_EQ(GameUi::GameScr, Scr::GamePlayScr);
}

// The start screen names the controls of the device in hand: the keys, or the pad's buttons
// once the pad is used, and the keys again once a key is.
TEST_F(RunFlow, TheStartScreenNamesTheControlsOfTheDeviceInUse) {
    LoadWithStartScreen();
    const std::string line = "GamePlayCanvas/StartPanel/Controls";
    ASSERT_TRUE(IsShown(line));
    EXPECT_EQ(TextAt(line), ControlsHint::kKeys);
    script->Tap(KeyCode::JoystickButton3);  // a pad button that starts nothing
    Frame();
    EXPECT_EQ(TextAt(line), ControlsHint::kPad);
    script->Tap(KeyCode::LeftArrow);
    Frame();
    EXPECT_EQ(TextAt(line), ControlsHint::kKeys);
    // The state has no button pressed, only the stick pushed 0.8 to the right, so the change of
    // text can come from the stick alone.
    GamepadState pad;
    pad.connected = true;
    pad.leftStick = {0.8f, 0};
    script->SetGamepad(pad);
    Frame();
    EXPECT_EQ(TextAt(line), ControlsHint::kPad) << "the stick counts as the pad";
    script->Tap(KeyCode::Return);
    Frame();
    EXPECT_FALSE(IsShown(line)) << "gone with the start screen";
}

// The window losing focus (or being minimised) pauses a run as P does, and only a run: the
// start and game-over screens stay as they are, and a paused run stays paused.
TEST_F(RunFlow, LosingTheWindowsFocusPausesTheRun) {
    LoadWithStartScreen();
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep) << "a run keeps the screen awake";
    engine->SetApplicationFocus(false);
    Frame(20);
    EXPECT_NE(GameUi::GameScr, Scr::GamePauseScr) << "no pause behind the start screen";
    // Focus is given back first, so that the loss during the run is a new change from focused to
    // unfocused.
    engine->SetApplicationFocus(true);
    Frame();
    Tap("GamePlayCanvas/StartPanel/Start");
    Frame(30);
    const float timeLeft = run->TimeValue;
    engine->SetApplicationFocus(false);
    Frame(20);
    EXPECT_EQ(GameUi::GameScr, Scr::GamePauseScr);
    EXPECT_TRUE(IsShown("GamePlayCanvas/PauseMenu"));
    // Two seconds pass here. A running clock would be down by 2, far outside the tolerance of
    // 0.05, which allows for about three frames before the pause took hold.
    Frame(120);
    EXPECT_NEAR(run->TimeValue, timeLeft, 0.05f) << "the clock stopped with the run";
    engine->SetApplicationFocus(true);
    Frame(20);
    EXPECT_EQ(GameUi::GameScr, Scr::GamePauseScr) << "the player continues, not the focus";
    engine->SetApplicationFocus(false);
    Frame(20);
    EXPECT_EQ(GameUi::GameScr, Scr::GamePauseScr) << "a second loss does not continue";
    Tap("GamePlayCanvas/PauseMenu/Continue");
    EXPECT_EQ(GameUi::GameScr, Scr::GamePlayScr);
}

// A key does what a click on the screen in front would: on the start screen only START, and
// nothing of what a panel covers.
TEST_F(RunFlow, KeysPressOnlyTheButtonsOfTheScreenInFront) {
    // Each start key gets a freshly loaded start screen, because the first one used closes it.
    for (const KeyCode start : {KeyCode::Space, KeyCode::Return}) {
        SCOPED_TRACE(static_cast<int>(start));
        LoadWithStartScreen();
        for (const KeyCode key : {KeyCode::Escape, KeyCode::P}) {
            script->Tap(key);
            Frame(20);
            EXPECT_NE(GameUi::GameScr, Scr::GamePauseScr) << "no pause behind the start screen";
            EXPECT_FALSE(IsShown("GamePlayCanvas/PauseMenu"));
        }
        // Space is also the siren key while driving. The press that starts the run must be used up
        // by START, or the run would begin with the siren on and the no-siren mission lost.
        script->Tap(start);
        Frame();
        EXPECT_FALSE(IsShown("GamePlayCanvas/StartPanel")) << "the key pressed START";
        EXPECT_FALSE(Player::isHornOn);
        EXPECT_TRUE(GamePlayUI::isPlayerWonWithoutHorn) << "the no-siren mission is still open";
    }
    // Continues with the run started in the last pass and ends it by time, which brings up the
    // game-over screen.
    run->TimeValue = 0.5f;
    Frame();
    ASSERT_TRUE(IsShown("GamePlayCanvas/GameOverPanel"));
    for (const KeyCode key : {KeyCode::Space, KeyCode::Escape, KeyCode::P}) {
        script->Tap(key);
        Frame(20);
        EXPECT_FALSE(Player::isHornOn) << "the siren button is behind the game-over screen";
        EXPECT_FALSE(IsShown("GamePlayCanvas/PauseMenu"));
    }
}

// While driving no panel is up and the focus has nothing to land on: the arrows steer and Space
// sounds the siren. The crash offer is a panel: there the keys move the focus and press.
TEST_F(RunFlow, DrivingKeysStayTheDriversAndTheCrashOfferTakesTheKeys) {
    Load();
    const FocusNavigator& focus = ui->navigator();
    const float x = player->transform()->position().x;
    script->Press(KeyCode::UpArrow);
    script->Press(KeyCode::RightArrow);
    Frame(60);
    // Lets go of the arrows before the offer opens, so that the taps below are fresh presses for
    // the focus.
    script->ReleaseAllKeys();
    EXPECT_GT(player->transform()->position().x, x + 0.1f) << "the arrows drove and steered";
    script->Tap(KeyCode::Space);
    Frame();
    EXPECT_TRUE(Player::isHornOn);
    EXPECT_EQ(focus.shown(), nullptr);

    Crash();
    Frame(20);
    ASSERT_EQ(GameUi::GameScr, Scr::GamePauseScr);
    // The first arrow press only makes the focus appear, on Continue; the second moves it on to
    // Settings.
    script->Tap(KeyCode::DownArrow);
    Frame();
    ASSERT_NE(focus.shown(), nullptr);
    EXPECT_EQ(focus.shown()->name(), "Continue") << "the offer's main button first";
    script->Tap(KeyCode::DownArrow);
    Frame();
    EXPECT_EQ(focus.shown()->name(), "Settings");
    // Moves the focus back to Continue, so that Return takes the paid resume and does not open the
    // settings.
    script->Tap(KeyCode::UpArrow);
    Frame();
    script->Tap(KeyCode::Return);
    Frame();
    EXPECT_EQ(GameUi::GameScr, Scr::GamePlayScr) << "the resume was taken";
    Frame(90);
    EXPECT_EQ(focus.shown(), nullptr) << "driving again: nothing to focus, the focus hides";
}

TEST(ResumePrices, FollowTheCrashCount) {
    // Indexed by crash count, from 0 to 7. The third crash, for example, shows and charges 100.
    // Outside 1 to 5 the shown price falls back to 25 while nothing is charged, which is why a
    // plain pause with no crash resumes at no cost.
    const int shown[] = {25, 25, 50, 100, 200, 300, 25, 25};
    const int charged[] = {0, 25, 50, 100, 200, 300, 0, 0};
    for (int crashes = 0; crashes < 8; ++crashes) {
        EXPECT_EQ(GamePlayUI::ResumePriceShown(crashes), shown[crashes]) << crashes;
        EXPECT_EQ(GamePlayUI::ResumePriceCharged(crashes), charged[crashes]) << crashes;
    }
}

}  // namespace
}  // namespace rd::test
