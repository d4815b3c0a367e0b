// Opponent: the near-miss bonus with its score text, and traffic that waits for the player.
#include "OpponentFixture.hpp"
#include "platform/ui/Text.hpp"

namespace rd::test {
namespace {

using Traffic = OpponentFixture;

struct NearMissCase {
    const char* what;
    float ahead;  // the vehicle's z from the player's
    float speed;
    float playerWidth;  // of the crash box of the player's car model
    float gap;          // beyond half the vehicle's width, from the player's centre
    bool scores;
};

// The bonus needs the vehicle behind the player's centre, the speed above the double 0.8 and
// the player's box, widened, over the vehicle's. 0.8f lies just above the double 0.8, 0.79f
// below it; a gap of 1.3 lies inside the widened box of a car 2 wide, 2.6 only inside that of
// a car 4 wide.
TEST_F(Traffic, PassingCloselyAboveEightTenthsScoresOncePerPlacement) {
    const NearMissCase cases[] = {
        {"behind, fast enough", -1, 0.8f, 2, 1.3f, true},
        {"behind, too slow", -1, 0.79f, 2, 1.3f, false},
        {"ahead, fast enough", 1, 0.8f, 2, 1.3f, false},
        {"ahead, too slow", 1, 0.79f, 2, 1.3f, false},
        {"beyond the box", -1, 0.8f, 2, 2.6f, false},
        {"within a wider car's box", -1, 0.8f, 4, 2.6f, true},
    };
    for (const NearMissCase& c : cases) {
        SCOPED_TRACE(c.what);
        LoadLevel(0);
        GameShop::IS().isAuto = true;
        player->maxSPD = player->spd = c.speed;  // held: the accelerator stops at maxSPD
        player->model()->GetComponent<BoxCollider>()->SetSize({c.playerWidth, 2, 5});
        ClearRoad();
        // Alongside in the next lane: clear of the real box, maybe inside the widened one.
        const float gap = c.gap + Size(24).x / 2;
        player->transform()->SetPosition({kLanes[3] - gap, 0, 400});
        Put(24, kLanes[3], c.ahead, c.speed);
        const float before = M::mScore;
        const int frames = 30;
        Frame(frames);
        const float driving = c.speed > 0.7f ? frames * c.speed * 0.1f : 0;
        EXPECT_NEAR(M::mScore - before, (c.scores ? 100 : 0) + driving, 0.01);
        EXPECT_EQ(Vehicle(24).getscore, c.scores);
        Text* score = GameObject::Find("GamePlayCanvas/Controls/Score")->GetComponent<Text>();
        EXPECT_EQ(score->text(), std::to_string(static_cast<int>(M::mScore)));
        EXPECT_EQ(Player::CrashNumber, 0);

        Vehicle(24).setOpp(c.speed, At(24));  // placed anew: the bonus is possible again
        Frame(frames);
        EXPECT_NEAR(M::mScore - before, (c.scores ? 200 : 0) + 2 * driving, 0.02);
    }
}

struct RangeCase {
    float z;
    bool moves;
};

TEST_F(Traffic, AVehicle240AheadWithNoneNearerWaitsForThePlayer) {
    LoadLevel(0);
    StandPlayerAt(100);
    for (const RangeCase c : {RangeCase{340, false}, RangeCase{339, true}}) {
        SCOPED_TRACE(c.z);
        ClearRoad();
        Put(24, kLanes[2], c.z - 100, 0.5f);
        Frame();
        EXPECT_EQ(M::IsGO, c.moves);
        EXPECT_EQ(At(24).z, c.moves ? c.z + 0.5f : c.z);
        // It runs on until it is 240 ahead, then waits however long.
        Frame(30);
        EXPECT_FALSE(M::IsGO);
        EXPECT_EQ(At(24).z, 340.0f);
    }
    ClearRoad();
    Put(24, kLanes[2], 240, 0.5f);
    Put(23, kLanes[0], -10, 0.5f);  // one behind the player is in range
    Frame();
    EXPECT_TRUE(M::IsGO);
}

TEST_F(Traffic, PassedVehiclesAreRetiredAndNothingMovesWhilePaused) {
    LoadLevel(0);
    StandPlayerAt(100);
    ClearRoad();
    Put(24, kLanes[0], -19.5f);
    Put(23, kLanes[1], -20.5f);
    Frame();
    EXPECT_TRUE(Active(24));
    EXPECT_FALSE(Active(23)) << "more than 20 behind";

    Put(22, kLanes[1], 30, 0.5f);
    GameUi::GameScr = Scr::GamePauseScr;
    const Vector3 at = At(22);
    const int counter = traffic->counter;
    Frame(20);
    EXPECT_EQ(At(22), at);
    EXPECT_EQ(traffic->counter, counter);
}

}  // namespace
}  // namespace rd::test
