// Player crashes: a tagged vehicle in the way shakes the camera, counts, opens the ghost window
// and starts the recovery; anything else is driven through.
#include <algorithm>
#include <string>

#include "DrivingFixture.hpp"
#include "SteerIntoTraffic.hpp"
#include "gameplay/RunState.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Debug.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/CameraShake.hpp"

namespace rd::test {
namespace {

class Crash : public DrivingFixture {
  protected:
    // A parked box in the vehicle's lane, some way ahead.
    GameObject* Obstacle(const std::string& tag, float aheadBy) {
        GameObject* box = GameObject::Create("Obstacle");
        box->SetTag(tag);
        box->transform()->SetPosition({2, 0, player->transform()->position().z + aheadBy});
        auto* collider = box->AddComponent<BoxCollider>();
        collider->SetCenter({0, 1, 0});
        collider->SetSize({2, 2, 5});
        return box;
    }
    // The run controller pauses with a resume offer; the player takes it.
    void Resume() {
        Frame(20);  // the pause menu opens
        Tap("GamePlayCanvas/PauseMenu/Continue");
    }
    // Drives on until the crash count changes or the frames run out.
    bool DriveUntilCrash(int frames) {
        const int before = Player::CrashNumber;
        for (int i = 0; i < frames && Player::CrashNumber == before; ++i)
            Frame();
        return Player::CrashNumber != before;
    }
    // Tilts towards the nearest traffic vehicle ahead, as a careless player does, until the
    // crash count changes or the frames run out.
    bool SteerIntoTraffic(int frames) {
        const int before = Player::CrashNumber;
        for (int i = 0; i < frames && Player::CrashNumber == before; ++i) {
            const Vector3 at = player->transform()->position();
            script->SetAcceleration({TiltTowardsNearestTraffic(at), 0, -1});
            Frame();
        }
        script->SetAcceleration({0, 0, -1});
        return Player::CrashNumber != before;
    }
};

TEST_F(Crash, ATrafficVehicleInTheWayIsACrash) {
    GameShop::IS().isAuto = true;
    Load();
    Obstacle("Opp", 20);
    Debug::ClearCapture();
    ASSERT_TRUE(DriveUntilCrash(300));
    EXPECT_TRUE(Player::isPlayerCrashed);
    EXPECT_EQ(Player::CrashNumber, 1);
    EXPECT_TRUE(Debug::Captured("Player Collided with Opponent Car..."));
    EXPECT_TRUE(GameObject::Find("Main Camera")->GetComponent<CameraShake>()->isShaking());
    EXPECT_LT(player->blink, 3) << "the ghost window opened";
}

TEST_F(Crash, UntaggedObjectsAreIgnored) {
    GameShop::IS().isAuto = true;
    Load();
    Obstacle("Untagged", 20);
    EXPECT_FALSE(DriveUntilCrash(300));
    EXPECT_EQ(player->blink, 50000);
}

TEST_F(Crash, RecoverySetsACrawlAfterOneAndAHalfSecondsEvenWhilePaused) {
    GameShop::IS().isAuto = true;
    Load();
    Obstacle("Opp", 20);
    ASSERT_TRUE(DriveUntilCrash(300));
    GameUi::GameScr = Scr::GamePauseScr;  // as the run controller pauses for the resume offer
    const float speedAtCrash = player->spd;
    Frame(88);
    EXPECT_EQ(player->spd, speedAtCrash) << "paused: the vehicle stands";
    Frame(4);
    EXPECT_EQ(player->spd, 0.15f);
    EXPECT_EQ(player->transform()->rotation(), Quaternion::identity());
}

class CrashSound : public Crash, public ::testing::WithParamInterface<bool> {};

TEST_P(CrashSound, FollowsTheSoundSwitch) {
    GameShop::IS().isAuto = true;
    GameShop::IS().isSound = GetParam();
    Load();
    Obstacle("Opp", 20);
    ASSERT_TRUE(DriveUntilCrash(300));
    EXPECT_EQ(player->MusicCresh->isPlaying(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(SoundOnAndOff, CrashSound, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string{info.param ? "SoundOn" : "SoundOff"};
                         });

// blink counts the frames of the window: the model is shown while blink mod 10 < 5, and for
// good once blink passes 200; while shown before 200 its box is a trigger, from 200 solid.
TEST_F(Crash, TheGhostWindowFlashesAndPassesThroughTrafficFor200Frames) {
    GameShop::IS().isAuto = true;
    Load();
    GameObject* first = Obstacle("Opp", 20);
    ASSERT_TRUE(DriveUntilCrash(300));
    Object::Destroy(first);
    Resume();
    auto* collider = player->model()->GetComponent<BoxCollider>();
    ASSERT_LT(player->blink, 12);
    auto frameInWindow = [&] {
        Frame();
        const int blink = static_cast<int>(player->blink);
        const bool shown = blink % 10 < 5 || blink > 200;
        EXPECT_EQ(player->model()->activeSelf(), shown) << blink;
        if (shown) {
            EXPECT_EQ(collider->isTrigger(), blink < 200) << blink;
        }
    };
    while (player->blink < 12)
        frameInWindow();
    Obstacle("Opp", 12);  // right in the way while the window is open
    for (int i = 0; i < 60; ++i)
        frameInWindow();
    EXPECT_EQ(Player::CrashNumber, 1) << "no crash inside the window";
    for (int i = 0; i < 400 && player->blink < 215; ++i)
        frameInWindow();
    ASSERT_EQ(player->blink, 215);
    Obstacle("Opp", 15);
    EXPECT_TRUE(DriveUntilCrash(300)) << "solid again after the window";
}

// The ways a crash's run is left for a new one while its ghost window is still open.
struct WayOut {
    const char* name;
    int crashes;         // crashes into traffic before leaving
    const char* button;  // tapped once the screen it sits on is up
};

void PrintTo(const WayOut& w, std::ostream* os) {
    *os << w.name;
}

class CrashThenNewRun : public Crash, public ::testing::WithParamInterface<WayOut> {};

// Left inside the window, the new run began with a trigger for a box: every car passed through
// the vehicle for the rest of the session, each one a near miss.
TEST_P(CrashThenNewRun, TheNewRunCrashesIntoTrafficAgain) {
    const WayOut& way = GetParam();
    GameShop::IS().isAuto = true;
    GameShop::IS().isSenser = true;
    GameShop::IS().mTotalCoins = 10000;  // every resume offer can be paid
    Load();
    for (int crash = 1; crash <= way.crashes; ++crash) {
        ASSERT_TRUE(SteerIntoTraffic(3000)) << "crash " << crash;
        if (crash < way.crashes) {
            Resume();
            Frame(220);  // the window closes before the next crash
        }
    }
    Frame(20);  // the crash's offer, or the lost run's screen, comes up
    ASSERT_LT(player->blink, 200) << "left inside the window";
    Tap(way.button);
    ASSERT_EQ(GameUi::GameScr, Scr::GamePlayScr);
    ASSERT_EQ(Player::CrashNumber, 0) << "a new run";
    EXPECT_TRUE(player->model()->activeSelf()) << "the vehicle is shown";
    EXPECT_FALSE(player->model()->GetComponent<BoxCollider>()->isTrigger()) << "and solid";
    EXPECT_TRUE(SteerIntoTraffic(3000)) << "traffic hits it again";
}

INSTANTIATE_TEST_SUITE_P(WaysOut, CrashThenNewRun,
                         ::testing::Values(WayOut{"RestartFromTheOffer", 1,
                                                  "GamePlayCanvas/PauseMenu/Restart"},
                                           WayOut{"PlayAgainAfterTheLastCrash", 6,
                                                  "GamePlayCanvas/GameOverPanel/Result/PlayAgain"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rd::test
