// Missions: slot 0 is always the time trial; city 0 asks for no siren and no accident, the
// other cities alternate those with a vehicle mission that cycles through the kinds.
#include "profile/Missions.hpp"

namespace rd {

std::string_view MissionTitle(MissionType kind) {
    switch (kind) {
        case MissionType::TimeTrial:
            return "TIME TRIAL";
        case MissionType::WithFireTruck:
            return "WITH FIRETRUCK";
        case MissionType::WithAmbulance:
            return "WITH AMBULANCE";
        case MissionType::WithEmergencyCar:
            return "WITH EMERGENCY CAR";
        case MissionType::WithPoliceCar:
            return "WITH POLICE CAR";
        case MissionType::WithoutSiren:
            return "NO SIREN";
        case MissionType::WithoutAccident:
            return "NO ACCIDENT";
    }
    return "";
}

Missions& Missions::IM() {
    static Missions instance;
    return instance;
}

Missions::Missions() {
    InitMissions();
}

void Missions::InitMissions() {
    CityLevelMissions = Grid3<MissionType>(TotalCities, TotalLevels, TotalMissions);
    for (int c = 0; c < TotalCities; ++c) {
        for (int l = 0; l < TotalLevels; ++l) {
            CityLevelMissions(c, l, 0) = MissionType::TimeTrial;
            if (c == 0) {
                CityLevelMissions(c, l, 1) = MissionType::WithoutSiren;
                CityLevelMissions(c, l, 2) = MissionType::WithoutAccident;
            } else {
                CityLevelMissions(c, l, 1) =
                    l % 2 == 0 ? MissionType::WithoutSiren : MissionType::WithoutAccident;
                CityLevelMissions(c, l, 2) = static_cast<MissionType>((c + 1) - l % (c + 1));
            }
        }
    }
}

}  // namespace rd
