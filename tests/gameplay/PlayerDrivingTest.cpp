// Player: the vehicle built from its model and driven through the real scene's controls.
#include <cmath>

#include "DrivingFixture.hpp"
#include "ParamNames.hpp"
#include "gameplay/RunState.hpp"
#include "platform/core/Debug.hpp"
#include "platform/input/Input.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/ui/Text.hpp"

namespace rd::test {
namespace {

using Driving = DrivingFixture;

float TwoSin(float degrees) {
    return 2 * std::sin(degrees * Mathf::Deg2Rad);
}

TEST(CarTypes, FollowTheCarNumberAndCarFifteenIsAPoliceCar) {
    using T = Player::CarType;
    const T expected[16] = {T::FireTruck,    T::FireTruck,    T::FireTruck,    T::FireTruck,
                            T::Ambulance,    T::Ambulance,    T::Ambulance,    T::Ambulance,
                            T::EmergencyCar, T::EmergencyCar, T::EmergencyCar, T::EmergencyCar,
                            T::PoliceCar,    T::PoliceCar,    T::PoliceCar,    T::PoliceCar};
    for (int car = 0; car < 16; ++car)
        EXPECT_EQ(Player::CarTypeOf(car), expected[car]) << car;
    EXPECT_EQ(Player::CarTypeOf(-1), T::FireTruck);
    EXPECT_EQ(Player::CarTypeOf(16), T::FireTruck);
}

TEST_F(Driving, TheVehicleIsBuiltFromTheSelectedModelAndItsRatings) {
    Load(8);
    EXPECT_EQ(Player::CurrentCarType, Player::CarType::EmergencyCar);
    GameObject* model = player->model();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->transform()->parent(), player->transform());
    EXPECT_EQ(player->transform()->GetChild(0), model->transform());
    EXPECT_EQ(model->transform()->GetChild(1)->childCount(), 4) << "four wheels";
    EXPECT_FLOAT_EQ(model->transform()->GetChild(2)->localPosition().x, -0.17f);
    EXPECT_FLOAT_EQ(model->transform()->GetChild(2)->localScale().x, 1.1f);
    EXPECT_FLOAT_EQ(player->maxSPD, 5.5f * 2 / 10);
    EXPECT_FLOAT_EQ(player->Steering, 3 * 0.2f / 10);
    EXPECT_EQ(GameUi::GameScr, Scr::GamePlayScr);
    EXPECT_FLOAT_EQ(X(), 2.0f) << "a run starts in the right-hand lane";
}

TEST_F(Driving, TheAcceleratorButtonDrivesAndBrakingLeavesACrawl) {
    Load();
    HoldButton(0, kRace);
    Frame(400);
    EXPECT_TRUE(player->isForword);
    EXPECT_GE(player->spd, player->maxSPD);
    EXPECT_LT(player->spd, player->maxSPD + player->Acceleration);
    EXPECT_EQ(player->_TxtSPEED->text(), std::to_string(static_cast<int>(player->spd * 100)));
    LiftFinger(0);
    HoldButton(1, kBrake);
    Frame(400);
    EXPECT_TRUE(player->isBreak);
    EXPECT_GT(player->spd, 0);
    EXPECT_LE(player->spd, player->powerBreak);
    LiftFinger(1);
    Frame();
    EXPECT_FALSE(player->isBreak);
}

TEST_F(Driving, CoastingRollsDownToATinySpeed) {
    Load();
    script->Press(KeyCode::UpArrow);
    Frame(200);
    script->Release(KeyCode::UpArrow);
    Frame(1000);
    EXPECT_LE(player->spd, 0.001f);
    EXPECT_GT(player->spd, 0);
}

TEST_F(Driving, TheAutomaticAcceleratorNeedsNoInput) {
    GameShop::IS().isAuto = true;
    Load();
    Frame(120);
    EXPECT_GT(player->spd, 100 * player->Acceleration);  // from standstill behind the start screen
    EXPECT_GT(M::mDistance, 15);
}

TEST_F(Driving, BothSteeringButtonsHeldSteerLeft) {
    GameShop::IS().isAuto = true;
    Load();
    Frame(60);
    const float before = X();
    HoldButton(0, kRight);
    HoldButton(1, kLeft);
    Frame(30);
    EXPECT_TRUE(player->isLeft);
    EXPECT_TRUE(player->isRight);
    EXPECT_EQ(player->moveX, -1);
    EXPECT_LT(X(), before);
}

TEST_F(Driving, TiltOverridesTheButtons) {
    GameShop::IS().isAuto = true;
    GameShop::IS().isSenser = true;
    Load();
    Frame(60);
    script->SetAcceleration({-0.3f, 0, -1});  // phone tilted left
    // Tilt hides the steering buttons; an event from one still reaches the vehicle.
    EXPECT_EQ(GameObject::Find(kRight), nullptr);
    player->OnClick(6);
    const float before = X();
    Frame(20);
    EXPECT_FALSE(player->isRight) << "the tilt step rewrites the button flags";
    EXPECT_TRUE(player->isLeft);
    EXPECT_FLOAT_EQ(player->moveX, -1.5f);
    EXPECT_LT(X(), before);
}

TEST_F(Driving, TheLaneLimitStopsSteeringOutwardOnly) {
    GameShop::IS().isAuto = true;
    Load();
    Frame(60);
    player->transform()->SetPosition({5.7f, 0, player->transform()->position().z});
    script->Press(KeyCode::RightArrow);
    Frame(10);
    EXPECT_FLOAT_EQ(X(), 5.7f);
    EXPECT_EQ(player->rot.y, 0);
    script->Release(KeyCode::RightArrow);
    script->Press(KeyCode::LeftArrow);
    Frame(10);
    EXPECT_LT(X(), 5.7f);
}

TEST_F(Driving, TheLeanRampsUpInSineStepsAndBackDown) {
    Load();
    player->spd = 0.8f;  // MaxRotation then reaches its limit of 8
    HoldButton(0, kRight);
    Frame();  // MaxRotation still comes from last frame's moveX of 0: no lean yet
    EXPECT_EQ(player->rot.y, 0);
    Frame();
    EXPECT_NEAR(player->rot.y, TwoSin(10), 1e-5f);
    Frame();
    EXPECT_NEAR(player->rot.y, TwoSin(10) + TwoSin(20), 1e-5f);
    Frame();
    EXPECT_NEAR(player->rot.y, TwoSin(10) + TwoSin(20) + TwoSin(30), 1e-5f);
    LiftFinger(0);
    const float leaned = player->rot.y;
    Frame();
    EXPECT_NEAR(player->rot.y, leaned - TwoSin(55), 1e-5f);
    Frame();  // 2 sin 50 is more than what is left
    EXPECT_EQ(player->rot.y, 0);
    EXPECT_EQ(player->val, 50);
}

TEST_F(Driving, DrivingPointsStartAboveSevenTenths) {
    Load();
    // At its top speed an accelerating vehicle keeps its speed exactly.
    player->isForword = true;
    player->maxSPD = 0.7f;
    player->spd = 0.7f;  // the float nearest 0.7 lies below the double 0.7
    M::mScore = 0;
    Frame();
    EXPECT_EQ(player->spd, 0.7f);
    EXPECT_EQ(M::mScore, 0);
    player->spd = 0.71f;
    Frame();
    EXPECT_FLOAT_EQ(M::mScore, 0.071f);
}

struct DistanceCase {
    float distance;
    const char* text;
};

void PrintTo(const DistanceCase& c, std::ostream* os) {
    *os << c.distance << " reads " << c.text;
}

class DistanceTexts : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(DistanceTexts, ReadAsTheHudWritesThem) {
    EXPECT_EQ(DistanceText(GetParam().distance), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, DistanceTexts,
                         ::testing::Values(DistanceCase{0, "0.00"}, DistanceCase{9.9f, "0.00"},
                                           DistanceCase{100, "0.10"}, DistanceCase{125, "0.12"},
                                           DistanceCase{1000, "1.00"}, DistanceCase{1234, "1.23"},
                                           DistanceCase{2500, "2.50"}, DistanceCase{4980, "4.98"}),
                         rd::test::PrintedName{});

// The vehicle's own step holds it at the line, whatever the run controller does: with the
// controller switched off, the automatic accelerator and the up key still leave it standing.
struct SiteCase {
    float distance;
    int framesDriving;  // frames in which it still moves
};

TEST_F(Driving, TheVehicleStopsInFrontOfTheAccidentSite) {
    GameShop::IS().isAuto = true;
    Load();
    run->SetEnabled(false);
    script->Press(KeyCode::UpArrow);
    for (const SiteCase c : {SiteCase{4979.5f, 1}, SiteCase{4980, 0}, SiteCase{4985, 0}}) {
        SCOPED_TRACE(c.distance);
        M::mDistance = c.distance;
        player->spd = 0.5f;
        const float z = player->transform()->position().z;
        Frame(60);
        EXPECT_EQ(player->spd, 0);
        EXPECT_FLOAT_EQ(player->transform()->position().z - z,
                        c.framesDriving * (0.5f + player->Acceleration));
        EXPECT_EQ(player->_TxtDIST->text(), c.distance < 4980 ? "4.98" : DistanceText(c.distance));
    }
}

// The run controller's game-over screen holds the vehicle too, where it won.
TEST_F(Driving, TheWonRunEndsStandingAtTheSite) {
    GameShop::IS().isAuto = true;
    Load();
    M::mDistance = 4979.5f;
    Frame();
    ASSERT_TRUE(run->GameOverScreenShown);
    const float distance = M::mDistance;
    Frame(300);
    EXPECT_EQ(player->spd, 0);
    EXPECT_EQ(M::mDistance, distance) << "no creeping under the game-over screen";
    EXPECT_EQ(player->_TxtDIST->text(), "4.97");
}

// A run starts from no score and no distance, whatever an earlier run left.
TEST_F(Driving, ARunStartsFromNoScoreAndNoDistance) {
    M::mScore = 250;
    M::mDistance = 1234;
    LoadWithStartScreen();
    EXPECT_EQ(M::mScore, 0);
    EXPECT_LT(M::mDistance, 1);
    EXPECT_EQ(GameObject::Find("GamePlayCanvas/Controls/Score")->GetComponent<Text>()->text(), "0");
}

// Each rating drives its own value: top speed, brake, acceleration and steering, each out of 10.
TEST_F(Driving, EachRatingSetsItsOwnDrivingValue) {
    const int car = 5;
    GameShop& shop = GameShop::IS();
    shop.CurSpeed[car] = 4;
    shop.CurBrake[car] = 6;
    shop.CurAccln[car] = 3;
    shop.CurSteer[car] = 5;
    Load(car);
    EXPECT_FLOAT_EQ(player->maxSPD, 0.8f);
    EXPECT_FLOAT_EQ(player->powerBreak, 0.006f);
    EXPECT_FLOAT_EQ(player->Acceleration, 0.003f);
    EXPECT_FLOAT_EQ(player->Steering, 0.1f);
    // And they are what the pedals and the steering do in one frame.
    player->spd = 0.5f;
    script->Press(KeyCode::UpArrow);
    Frame();
    EXPECT_FLOAT_EQ(player->spd, 0.503f);
    script->Release(KeyCode::UpArrow);
    script->Press(KeyCode::DownArrow);
    Frame();
    EXPECT_FLOAT_EQ(player->spd, 0.497f);
    script->Release(KeyCode::DownArrow);
    HoldButton(0, kRight);
    Frame();  // the button goes down
    const float x = X();
    const float speed = player->spd - 0.001f;  // coasting this frame
    Frame();
    EXPECT_FLOAT_EQ(X() - x, speed * 0.1f);
}

// With tilt the vehicle stops steering outwards beyond 6.5 before the lean is decided, so the
// tilt no longer counts as steering there; inwards it always does.
struct TiltLimitCase {
    float x;
    float tilt;  // the phone's x reading
    bool steers;
};

TEST_F(Driving, TiltStopsSteeringOutwardBeyondSixAndAHalf) {
    GameShop::IS().isAuto = true;
    GameShop::IS().isSenser = true;
    Load();
    Frame(60);
    const TiltLimitCase cases[] = {
        {6.4f, 0.3f, true},    {6.6f, 0.3f, false}, {-6.4f, -0.3f, true},
        {-6.6f, -0.3f, false}, {6.6f, -0.3f, true}, {-6.6f, 0.3f, true},
    };
    for (const TiltLimitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << " tilted " << c.tilt);
        player->transform()->SetPosition({c.x, 0, player->transform()->position().z});
        script->SetAcceleration({c.tilt, 0, -1});
        Frame();
        EXPECT_EQ(c.tilt > 0 ? player->isRight : player->isLeft, c.steers);
        EXPECT_FALSE(c.tilt > 0 ? player->isLeft : player->isRight);
        const bool outward = (c.x > 0) == (c.tilt > 0);
        if (outward) {
            EXPECT_EQ(player->moveX, 0) << "beyond 5.6 nothing moves it outwards";
            EXPECT_FLOAT_EQ(X(), c.x);
        } else {
            EXPECT_LT(std::fabs(X()), std::fabs(c.x)) << "inwards it moves";
        }
    }
}

}  // namespace
}  // namespace rd::test
