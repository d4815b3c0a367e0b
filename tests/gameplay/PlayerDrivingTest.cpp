// Player: the vehicle built from its model and driven through the real scene's controls.
#include <cmath>

#include "DrivingFixture.hpp"
#include "gameplay/RunState.hpp"
#include "platform/core/Debug.hpp"
#include "platform/input/Input.hpp"
#include "platform/math/Mathf.hpp"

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

class DistanceTexts : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(DistanceTexts, ReadAsTheHudWritesThem) {
    EXPECT_EQ(DistanceText(GetParam().distance), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, DistanceTexts,
                         ::testing::Values(DistanceCase{0, "0.00"}, DistanceCase{9.9f, "0.00"},
                                           DistanceCase{100, "0.10"}, DistanceCase{125, "0.12"},
                                           DistanceCase{1000, "1.00"}, DistanceCase{1234, "1.23"},
                                           DistanceCase{2500, "2.50"}, DistanceCase{4980, "4.98"}));

TEST_F(Driving, TheVehicleStopsInFrontOfTheAccidentSite) {
    GameShop::IS().isAuto = true;
    Load();
    run->GameOverScreenShown = true;  // no game-over screen holds it: only its own step
    M::mDistance = 4979.5f;
    Frame(300);
    EXPECT_EQ(player->spd, 0);
    EXPECT_EQ(player->_TxtDIST->text(), "4.98");
}

}  // namespace
}  // namespace rd::test
