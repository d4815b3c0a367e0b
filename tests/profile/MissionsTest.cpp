// Missions: the fixed rows of city 0 and the rule of cities 1 to 3.
#include "profile/Missions.hpp"

#include <gtest/gtest.h>

namespace rd {
namespace {

using M = MissionType;

// InitMissions is not called here, so IM() itself must hand out a filled table. Its size is 4 * 10
// * 3 = 120, indexed by city, level and slot.
TEST(Missions, TheTableIsThereFromFirstUse) {
    const Missions& missions = Missions::IM();
    EXPECT_EQ(missions.TotalCities, 4);
    EXPECT_EQ(missions.TotalLevels, 10);
    EXPECT_EQ(missions.TotalMissions, 3);
    ASSERT_EQ(missions.CityLevelMissions.size(), 120);
    EXPECT_EQ(missions.CityLevelMissions(0, 0, 1), M::WithoutSiren);
}

// City 0 has no cycle: its three slots are the same on every level, unlike those of the other
// cities.
TEST(Missions, CityZeroAsksForNoSirenAndNoAccidentEverywhere) {
    const auto& table = Missions::IM().CityLevelMissions;
    for (int l = 0; l < 10; ++l) {
        EXPECT_EQ(table(0, l, 0), M::TimeTrial);
        EXPECT_EQ(table(0, l, 1), M::WithoutSiren);
        EXPECT_EQ(table(0, l, 2), M::WithoutAccident);
    }
}

TEST(Missions, OtherCitiesCycleTheirVehicleMissions) {
    const auto& table = Missions::IM().CityLevelMissions;
    // Slot 2 of levels 0 to 9, written out by hand.
    const M expected[3][10] = {
        {M::WithAmbulance, M::WithFireTruck, M::WithAmbulance, M::WithFireTruck, M::WithAmbulance,
         M::WithFireTruck, M::WithAmbulance, M::WithFireTruck, M::WithAmbulance, M::WithFireTruck},
        {M::WithEmergencyCar, M::WithAmbulance, M::WithFireTruck, M::WithEmergencyCar,
         M::WithAmbulance, M::WithFireTruck, M::WithEmergencyCar, M::WithAmbulance,
         M::WithFireTruck, M::WithEmergencyCar},
        {M::WithPoliceCar, M::WithEmergencyCar, M::WithAmbulance, M::WithFireTruck,
         M::WithPoliceCar, M::WithEmergencyCar, M::WithAmbulance, M::WithFireTruck,
         M::WithPoliceCar, M::WithEmergencyCar},
    };
    for (int c = 1; c < 4; ++c) {
        for (int l = 0; l < 10; ++l) {
            EXPECT_EQ(table(c, l, 0), M::TimeTrial);
            // Slot 1 alternates, with no siren on even levels and no accident on odd ones.
            EXPECT_EQ(table(c, l, 1), l % 2 == 0 ? M::WithoutSiren : M::WithoutAccident);
            // City c repeats a cycle of c + 1 vehicles. In city 3 level 5 is 5 % 4 = 1, the second
            // of its four, the emergency car. The rows start at city 1, hence c - 1.
            EXPECT_EQ(table(c, l, 2), expected[c - 1][l]) << "city " << c << " level " << l;
        }
    }
}

TEST(Missions, InitMissionsRebuildsTheSameTable) {
    Missions& missions = Missions::IM();
    const auto before = missions.CityLevelMissions;
    // Spoils one cell, an emergency car mission by the cycle, so the comparison passes only if
    // InitMissions writes it again. This also leaves the shared table intact for other tests.
    missions.CityLevelMissions(2, 3, 2) = M::TimeTrial;
    missions.InitMissions();
    EXPECT_EQ(missions.CityLevelMissions, before);
}

}  // namespace
}  // namespace rd
