// UpdateMissionScreen: the missions screen's level line and three rows, redrawn once per request
// of the menu.
#pragma once

#include <array>

#include "platform/core/Component.hpp"
#include "platform/ui/Sprite.hpp"

namespace rd {

class Image;
class Text;

// Sits on the missions panel, made by the menu scene's builder, which also fills its arrays, the
// level line and where the time limits come from; runs while the panel is open.
class UpdateMissionScreen : public Behaviour {
  public:
    std::array<Image*, 3> MissionStar{};
    std::array<Image*, 3> MissionIcon{};
    std::array<Text*, 3> MissionText{};
    std::array<Text*, 3> MissionDetailsText{};
    // "LEVEL 3  |  TIME LIMIT 150 SEC": which level the rows are for and the time a run has.
    Text* LevelText = nullptr;
    float (*TimeLimitOf)(int level) = nullptr;  // by curLevel, from the driving rules
    SpriteId WhiteStar = SpriteId::WhiteStar;
    SpriteId YellowStar = SpriteId::YellowStar;
    SpriteId TimeTrialMissionIcon = SpriteId::TimeTrialMissionIcon;
    SpriteId NoSirenMissionIcon = SpriteId::NoSirenMissionIcon;
    SpriteId NoAccidentMissionIcon = SpriteId::NoAccidentMissionIcon;
    SpriteId WithFireTruckMissionIcon = SpriteId::WithFireTruckMissionIcon;
    SpriteId WithAmbulanceMissionIcon = SpriteId::WithAmbulanceMissionIcon;
    SpriteId WithEmergencyCarMissionIcon = SpriteId::WithEmergencyCarMissionIcon;
    SpriteId WithPoliceCarMissionIcon = SpriteId::WithPoliceCarMissionIcon;

    void Update() override;
    void UpdateMissionScreenMissions();
};

}  // namespace rd
