// Player crashes: a tagged vehicle in the way shakes the camera, counts, opens the ghost window
// and starts the recovery; anything else is driven through.
#include "DrivingFixture.hpp"
#include "gameplay/RunState.hpp"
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

TEST_F(Crash, TheGhostWindowFlashesAndPassesThroughTrafficFor200Frames) {
    GameShop::IS().isAuto = true;
    Load();
    GameObject* first = Obstacle("Opp", 20);
    ASSERT_TRUE(DriveUntilCrash(300));
    Object::Destroy(first);
    Resume();
    auto* collider = player->model()->GetComponent<BoxCollider>();
    // blink counts frames: shown while blink mod 10 < 5, a trigger while shown.
    ASSERT_LT(player->blink, 12);
    while (player->blink < 12) {
        Frame();
        const int blink = static_cast<int>(player->blink);
        EXPECT_EQ(player->model()->activeSelf(), blink % 10 < 5) << blink;
        if (player->model()->activeSelf()) {
            EXPECT_TRUE(collider->isTrigger()) << blink;
        }
    }
    Obstacle("Opp", 12);  // right in the way while the window is open
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_EQ(Player::CrashNumber, 1) << "no crash inside the window";
    for (int i = 0; i < 400 && player->blink < 205; ++i)
        Frame();
    EXPECT_TRUE(player->model()->activeSelf());
    EXPECT_FALSE(collider->isTrigger());
    Obstacle("Opp", 15);
    EXPECT_TRUE(DriveUntilCrash(300)) << "solid again after the window";
}

}  // namespace
}  // namespace rd::test
