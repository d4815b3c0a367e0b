// Vehicle kind by car number: the siren it sounds and the vehicle missions it wins, for each of
// the sixteen cars, played in the real driving scene.
#include <array>

#include "DrivingFixture.hpp"
#include "gameplay/RunState.hpp"
#include "platform/audio/AudioResources.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Text.hpp"
#include "profile/Missions.hpp"

namespace rd::test {
namespace {

using Kind = Player::CarType;

// Four of each kind, in the catalogue's order: "Police Car 4" is car 15.
constexpr std::array<Kind, 16> kKindOfCar = {
    Kind::FireTruck,    Kind::FireTruck,    Kind::FireTruck,    Kind::FireTruck,
    Kind::Ambulance,    Kind::Ambulance,    Kind::Ambulance,    Kind::Ambulance,
    Kind::EmergencyCar, Kind::EmergencyCar, Kind::EmergencyCar, Kind::EmergencyCar,
    Kind::PoliceCar,    Kind::PoliceCar,    Kind::PoliceCar,    Kind::PoliceCar};

const char* SirenOf(Kind kind) {
    switch (kind) {
        case Kind::FireTruck:
            return "SirenSounds/FeuerwehrautoSirenen-GermanFiretruckSound-MP3Klingelton";
        case Kind::Ambulance:
            return "SirenSounds/RettungswagenSireneSound-GermanAmbulanceMP3Klingelton";
        case Kind::EmergencyCar:
            return "SirenSounds/mixkit-emergency-car-arrival-1655";
        case Kind::PoliceCar:
            return "SirenSounds/SireneDeutschesPolizeiAuto-GermanPoliceCarMP3Klingelton";
    }
    return "";
}

// City 3's first four levels ask in slot 2 for each vehicle kind once.
constexpr int kCity = 3;
struct VehicleMission {
    int level;
    Kind kind;
};
constexpr std::array<VehicleMission, 4> kVehicleMissions = {
    {{0, Kind::PoliceCar}, {1, Kind::EmergencyCar}, {2, Kind::Ambulance}, {3, Kind::FireTruck}}};

class ByCar : public DrivingFixture, public ::testing::WithParamInterface<int> {
  protected:
    int car() const { return GetParam(); }
    Kind kind() const { return kKindOfCar[static_cast<std::size_t>(car())]; }
};

TEST_P(ByCar, TheSirenIsThatOfItsKind) {
    Load(car());
    EXPECT_EQ(Player::CurrentCarType, kind());
    EXPECT_EQ(Player::MusicHorn->clip(), Resources::LoadAudioClip(SirenOf(kind())));
}

TEST_P(ByCar, AVehicleMissionIsWonOnlyWithItsKind) {
    GameShop& shop = GameShop::IS();
    for (const VehicleMission& mission : kVehicleMissions) {
        SCOPED_TRACE(mission.level);
        ASSERT_EQ(Missions::IM().CityLevelMissions(kCity, mission.level, 2),
                  static_cast<MissionType>(static_cast<int>(mission.kind) + 1));
        shop.curLevel = mission.level;
        Load(car(), kCity);
        const int diamonds = shop.mTotalDiamonds;
        M::mDistance = 4985;  // a clean win: slot 1 (no siren or no accident) is won too
        Frame();
        ASSERT_EQ(run->GameOverText->text(), "You Won");
        const bool awarded = mission.kind == kind();
        EXPECT_EQ(shop.CityLevelMissionCompleted(kCity, mission.level, 2), awarded ? 1 : 0);
        EXPECT_EQ(shop.mTotalDiamonds, diamonds + (awarded ? 50 : 25));
        EXPECT_EQ(GameObject::Find("GamePlayCanvas/GameOverPanel/Result/Diamonds")
                      ->GetComponent<Text>()
                      ->text(),
                  awarded ? "50" : "25");
    }
}

INSTANTIATE_TEST_SUITE_P(VehicleKind, ByCar, ::testing::Range(0, 16));

}  // namespace
}  // namespace rd::test
