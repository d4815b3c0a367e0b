// Missions: the fixed table of which mission kind sits in each [city, level, slot].
#pragma once

#include <cstdint>
#include <string_view>

#include "profile/Grid3.hpp"

namespace rd {

enum class MissionType : std::int32_t {
    TimeTrial = 0,
    WithFireTruck = 1,  // the vehicle missions are the vehicle kind plus one
    WithAmbulance = 2,
    WithEmergencyCar = 3,
    WithPoliceCar = 4,
    WithoutSiren = 5,
    WithoutAccident = 6,
};

// The title the player reads for a mission kind ("NO SIREN"); "" for a value outside the kinds.
std::string_view MissionTitle(MissionType kind);

// One per process, made on first use; it holds no progress (that is the profile's star grid).
class Missions {
  public:
    static Missions& IM();

    const std::int32_t TotalCities = 4;
    const std::int32_t TotalLevels = 10;
    const std::int32_t TotalMissions = 3;
    Grid3<MissionType> CityLevelMissions;

    // Writes the whole table anew. Also run when the catalogue is first made, so that a run
    // started without the menu scene can still be judged.
    void InitMissions();

  private:
    Missions();
};

}  // namespace rd
