// Mission result: judging slots 1 and 2 of the level just won and paying their diamonds.
#include "gameplay/GameOverPanelChildren.hpp"
#include "gameplay/GamePlayUI.hpp"
#include "gameplay/Player.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/math/Saturating.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameShop.hpp"
#include "profile/Missions.hpp"

namespace rd {

namespace {

// Settles the missions of a won run: judges the level's slots 1 and 2, marks and pays the ones
// met, and fills the win screen's rows. UpdateStars leads: it shows row 0 as earned, then reads
// each slot's mission kind from the Missions table, lets Accomplished judge it and hands the
// verdict to ShowMissionRow. Both methods find the level through the profile's mGameLoc and
// curLevel, so these must still name the level just played. Diamonds are added on each call, so
// one win needs exactly one call.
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
    // A city or level outside the table skips the loop, so nothing is judged or paid and the
    // diamonds text reads 0; row 0 still gets its star.
    const bool inTable = c >= 0 && c < missions.TotalCities && l >= 0 && l < missions.TotalLevels;
    int reward = 0;
    ShowMissionRow(0, true);  // a won run always has the time trial's star
    for (int m = 1; m <= 2 && inTable; ++m) {
        const bool accomplished =
            Accomplished(missions.CityLevelMissions(c, l, m), isWithoutCrash, isWithoutSiren);
        ShowMissionRow(m, accomplished);
        if (!accomplished) continue;
        // Completion is stored cell for cell like the mission table. If the profile's array has a
        // different size, the mark is skipped, but the diamonds are still paid.
        if (shop.CityLevelMissionCompleted.size() == missions.CityLevelMissions.size()) {
            shop.CityLevelMissionCompleted(c, l, m) = 1;
        }
        shop.mTotalDiamonds = AddSaturated(shop.mTotalDiamonds, 25);
        reward += 25;
    }
    if (Text* diamonds = ResultText(gameoverresult::kDiamonds))
        diamonds->SetText(std::to_string(reward));
}

// Row m of the win screen's missions: the title of the level's mission in slot m and its star,
// lit when this run earned it.
void GamePlayUI::ShowMissionRow(int m, bool earned) {
    Transform* panel = GameOverPanel ? GameOverPanel->transform() : nullptr;
    Transform* block = panel ? panel->GetChild(gameoverpanel::kResult) : nullptr;
    Transform* missions = block ? block->GetChild(gameoverresult::kWinOnly) : nullptr;
    Transform* row = missions ? missions->GetChild(m) : nullptr;
    if (!row) return;
    const GameShop& shop = GameShop::IS();
    const Missions& table = Missions::IM();
    const bool inTable = shop.mGameLoc >= 0 && shop.mGameLoc < table.TotalCities &&
                         shop.curLevel >= 0 && shop.curLevel < table.TotalLevels;
    if (Transform* title = row->GetChild(missionrow::kTitle); title && inTable) {
        if (auto* text = title->GetComponent<Text>())
            text->SetText(std::string(
                MissionTitle(table.CityLevelMissions(shop.mGameLoc, shop.curLevel, m))));
    }
    // The star does not depend on the table: when the level is outside it, the title keeps its old
    // text while the star is still set.
    if (Transform* star = row->GetChild(missionrow::kStar)) {
        if (auto* image = star->GetComponent<Image>())
            image->SetSprite(earned ? SpriteId::YellowStar : SpriteId::WhiteStar);
    }
}

}  // namespace rd
