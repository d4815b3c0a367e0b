// UpdateMissionScreen: each mission kind's title, description and icon, and the redraw of the
// level line and the rows.
#include "menus/UpdateMissionScreen.hpp"

#include "menus/GameUi.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameShop.hpp"
#include "profile/Missions.hpp"

namespace rd {

namespace {

// The icon is a pointer to a member, so one constant table serves the class while the sprite
// itself is read from the screen at each redraw.
struct MissionLook {
    MissionType kind;
    const char* title;
    const char* details;
    SpriteId UpdateMissionScreen::*icon;
};

// Found by kind, so the order of rows is free. A kind without a row here gets no title, details or
// icon.
constexpr std::array<MissionLook, 7> kLooks{{
    {MissionType::TimeTrial, "TIME TRIAL", "COMPLETE MISSION WITHIN TIME LIMIT",
     &UpdateMissionScreen::TimeTrialMissionIcon},
    {MissionType::WithFireTruck, "WITH FIRETRUCK", "COMPLETE MISSION WITH FIRETRUCK",
     &UpdateMissionScreen::WithFireTruckMissionIcon},
    {MissionType::WithAmbulance, "WITH AMBULANCE", "COMPLETE MISSION WITH AMBULANCE",
     &UpdateMissionScreen::WithAmbulanceMissionIcon},
    {MissionType::WithEmergencyCar, "WITH EMERGENCY CAR", "COMPLETE MISSION WITH EMERGENCY CAR",
     &UpdateMissionScreen::WithEmergencyCarMissionIcon},
    {MissionType::WithPoliceCar, "WITH POLICE CAR", "COMPLETE MISSION WITH POLICE CAR",
     &UpdateMissionScreen::WithPoliceCarMissionIcon},
    {MissionType::WithoutSiren, "NO SIREN", "COMPLETE MISSION WITH NO SIREN",
     &UpdateMissionScreen::NoSirenMissionIcon},
    {MissionType::WithoutAccident, "NO ACCIDENT", "COMPLETE MISSION WITH NO ACCIDENT",
     &UpdateMissionScreen::NoAccidentMissionIcon},
}};

// The result points into the constant table and stays valid; null means the kind has no row.
const MissionLook* LookOf(MissionType kind) {
    for (const MissionLook& look : kLooks) {
        if (look.kind == kind) return &look;
    }
    return nullptr;
}

}  // namespace

// A one-shot request: however often it was raised since the last frame, one redraw.
void UpdateMissionScreen::Update() {
    if (!GameUi::isUpdateMissionScreen) return;
    // Cleared before the redraw, so a request raised while drawing is kept for the next frame.
    GameUi::isUpdateMissionScreen = false;
    UpdateMissionScreenMissions();
}

// Rewrites the level line and each row from the selected city and level, both counted from 0.
// Widgets that are null are skipped one by one.
void UpdateMissionScreen::UpdateMissionScreenMissions() {
    const GameShop& shop = GameShop::IS();
    const Missions& missions = Missions::IM();
    const int city = shop.mGameLoc;
    const int level = shop.curLevel;
    // The city and level index the tables below, so a selection out of range, or an empty
    // completion table, leaves the screen as it was.
    if (city < 0 || city >= missions.TotalCities || level < 0 || level >= missions.TotalLevels ||
        shop.CityLevelMissionCompleted.empty()) {
        return;
    }
    if (LevelText) {
        std::string text = "LEVEL " + std::to_string(level + 1);
        // The time limit is optional: level 2 reads "LEVEL 3" alone when no function is set.
        // Fractions of a second are dropped, so 150.9 shows as 150.
        if (TimeLimitOf) {
            const auto seconds = static_cast<int>(TimeLimitOf(level));
            text += "  |  TIME LIMIT " + std::to_string(seconds) + " SEC";
        }
        LevelText->SetText(std::move(text));
    }
    // The row arrays have three slots each, so TotalMissions must not exceed 3.
    for (int m = 0; m < missions.TotalMissions; ++m) {
        const auto slot = static_cast<std::size_t>(m);
        if (Image* star = MissionStar[slot]) {
            // Only a completion value of exactly 1 earns the yellow star. The star is set before
            // the kind is looked up, so it is right even for a row whose texts are kept.
            const bool earned = shop.CityLevelMissionCompleted(city, level, m) == 1;
            star->SetSprite(earned ? YellowStar : WhiteStar);
        }
        const MissionLook* look = LookOf(missions.CityLevelMissions(city, level, m));
        if (!look) continue;  // not one of the seven kinds: the row keeps what it showed
        if (MissionText[slot]) MissionText[slot]->SetText(look->title);
        if (MissionDetailsText[slot]) MissionDetailsText[slot]->SetText(look->details);
        // Reads as this->*(look->icon): the table names the field, and this screen supplies its
        // sprite.
        if (MissionIcon[slot]) MissionIcon[slot]->SetSprite(this->*look->icon);
    }
}

}  // namespace rd
