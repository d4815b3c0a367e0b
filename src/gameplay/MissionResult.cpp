// Mission result: judging slots 1 and 2 of the level just won and paying their diamonds.
#include "gameplay/GamePlayUI.hpp"
#include "gameplay/Player.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/math/Saturating.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameShop.hpp"
#include "profile/Missions.hpp"

namespace rd {

namespace {

bool Accomplished(MissionType kind, bool isWithoutCrash, bool isWithoutSiren) {
    switch (kind) {
        case MissionType::WithoutAccident:
            return isWithoutCrash;
        case MissionType::WithoutSiren:
            return isWithoutSiren;
        case MissionType::WithFireTruck:
        case MissionType::WithAmbulance:
        case MissionType::WithEmergencyCar:
        case MissionType::WithPoliceCar:
            // The vehicle missions are the vehicle kind plus one.
            return static_cast<int>(kind) == static_cast<int>(Player::CurrentCarType) + 1;
        case MissionType::TimeTrial:
            break;
    }
    return false;
}

}  // namespace

void GamePlayUI::UpdateStars(bool isWithoutCrash, bool isWithoutSiren) {
    GameShop& shop = GameShop::IS();
    const Missions& missions = Missions::IM();
    const int c = shop.mGameLoc;
    const int l = shop.curLevel;
    const bool inTable = c >= 0 && c < missions.TotalCities && l >= 0 && l < missions.TotalLevels;
    int reward = 0;
    for (int m = 1; m <= 2 && inTable; ++m) {
        if (!Accomplished(missions.CityLevelMissions(c, l, m), isWithoutCrash, isWithoutSiren)) {
            continue;
        }
        if (shop.CityLevelMissionCompleted.size() == missions.CityLevelMissions.size()) {
            shop.CityLevelMissionCompleted(c, l, m) = 1;
        }
        shop.mTotalDiamonds = AddSaturated(shop.mTotalDiamonds, 25);
        reward += 25;
    }
    if (Text* diamonds = ResultText(7)) diamonds->SetText(std::to_string(reward));
}

}  // namespace rd
