// GameUiCity: which cities and levels are open, the city map's marks and star line, the city
// cards, and what a locked level tells the player.
#include "menus/GameUi.hpp"

#include <algorithm>

#include "menus/CityLocks.hpp"
#include "menus/MenuObjects.hpp"
#include "menus/UpperCase.hpp"
#include "menus/layout/CityMapLayout.hpp"
#include "menus/layout/CitySelectionLayout.hpp"
#include "menus/layout/StoreLayout.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameShop.hpp"

namespace rd {

namespace {

using menu::ChildOf;
using menu::Show;

using citylocks::AnyMissionWon;
using citylocks::CityOpen;
using citylocks::IsCity;

Text* TextOf(GameObject* object) {
    return object ? object->GetComponent<Text>() : nullptr;
}

void SetPulse(GameObject* button, bool playing) {
    auto* pulse = button ? button->GetComponent<Animation>() : nullptr;
    if (!pulse) return;
    if (playing) {
        pulse->Play();
    } else {
        pulse->Stop();
    }
}

void MarkMain(GameObject* button, bool main) {
    if (auto* control = button ? button->GetComponent<Selectable>() : nullptr)
        control->SetMain(main);
}

// The city map's line on the free rule: how far this city is from opening the next one.
std::string StarRule(const GameShop& shop, int city, const std::string& nextName) {
    const int stars = citylocks::StarsWon(shop, city);
    std::string text = std::to_string(stars) + " OF " +
                       std::to_string(citymap::kLevelCount * citymap::kMissionCount) + " STARS WON";
    if (!IsCity(shop, city + 1)) return text;  // the last city opens nothing
    if (CityOpen(shop, city + 1)) return text + "  |  " + nextName + " IS OPEN";
    return nextName + " OPENS FOR FREE WITH " + std::to_string(citylocks::kStarsToOpenNextCity) +
           " STARS AND ALL " + std::to_string(citymap::kLevelCount) + " TIME TRIALS WON\n" + text +
           ", " + std::to_string(citylocks::TimeTrialsWon(shop, city)) + " OF " +
           std::to_string(citymap::kLevelCount) + " TIME TRIALS";
}

// "LEVEL 5 IS LOCKED ...": what a press on a locked level's button tells the player.
std::string LockedLevel(int level) {
    return "LEVEL " + std::to_string(level) + " IS LOCKED\nWIN A MISSION OF LEVEL " +
           std::to_string(level - 1) + " TO OPEN IT";
}

}  // namespace

std::string GameUi::CityTitle(int city) const {
    const auto index = static_cast<std::size_t>(city);
    return index < CityName.size() ? menu::Upper(CityName[index]) : std::string{};
}

void GameUi::OnLocation(int id) {
    GameShop& shop = GameShop::IS();
    if (!IsCity(shop, id)) return;
    if (!CityOpen(shop, id)) {
        // A locked city opens the store on its cities, as an overlay of where the player was.
        if (GameScr != Scr::SettingScr && GameScr != Scr::GameInAppScr &&
            GameScr != Scr::FuelInfoScr) {
            mPrevScr = static_cast<int>(GameScr);
        }
        ShowStoreSubPanel(store::kCities);
        setScreen(Scr::GameInAppScr);
    } else {
        shop.mGameLoc = id;
        const auto city = static_cast<std::size_t>(id);
        if (city < shop.WelcomeScreenShown.size() && shop.WelcomeScreenShown[city] != 0) {
            UpdateStarsInCityMapScreen();
            setScreen(Scr::CityMapScr);
        } else {
            setScreen(Scr::WelcomeScr);
            if (city < shop.WelcomeScreenShown.size()) shop.WelcomeScreenShown[city] = 1;
            shop.Save();
        }
    }
    PlayClick();
}

// Free unlock: a city whose ten time trials are all won and which holds at least 22 stars
// opens the next one. Saved by the menu's start right after.
void GameUi::UpdateCityPrice() {
    GameShop& shop = GameShop::IS();
    for (int city = 0; city + 1 < 4; ++city) {
        if (!IsCity(shop, city + 1) || CityOpen(shop, city + 1)) continue;
        if (citylocks::EarnsNextCity(shop, city)) {
            shop.CityPrice[static_cast<std::size_t>(city + 1)] = 0;
        }
    }
}

void GameUi::UpdateStarsInCityMapScreen() {
    const GameShop& shop = GameShop::IS();
    const int city = shop.mGameLoc;
    GameObject* levels = ChildOf(mCityMap, citymap::kLevels);
    if (!levels || !IsCity(shop, city)) return;
    for (int level = 0; level < citymap::kLevelCount; ++level) {
        GameObject* button = ChildOf(levels, level);
        for (int m = 0; m < citymap::kMissionCount; ++m) {
            const bool won = shop.CityLevelMissionCompleted(city, level, m) != 0;
            Show(ChildOf(button, citymap::kFirstWonStar + m), won);
            Show(ChildOf(button, citymap::kFirstEmptyStar + m), !won);
        }
    }
    // Levels stay open up to the first one without a won mission: that one is played next.
    int next = 0;
    for (;;) {
        GameObject* button = ChildOf(levels, next);
        Show(ChildOf(button, citymap::kLockMark), false);
        SetPulse(button, false);
        if (!AnyMissionWon(shop, city, next)) break;
        if (++next == citymap::kLevelCount) break;
    }
    // With every level won there is no next level to mark.
    if (next < citymap::kLevelCount) SetPulse(ChildOf(levels, next), true);
    // The keys' focus first shows on the level played next (the last one once all are won).
    for (int level = 0; level < citymap::kLevelCount; ++level) {
        MarkMain(ChildOf(levels, level), level == std::min(next, citymap::kLevelCount - 1));
    }
    for (int level = next + 1; level < citymap::kLevelCount; ++level) {
        GameObject* button = ChildOf(levels, level);
        Show(ChildOf(button, citymap::kLockMark), true);
        SetPulse(button, false);
    }
    GameObject* plate = ChildOf(mCityMap, citymap::kStarRule);
    if (auto* rule = TextOf(ChildOf(plate, citymap::kStarRuleText)))
        rule->SetText(StarRule(shop, city, CityTitle(city + 1)));
}

void GameUi::OnClickLevel(int id) {
    GameShop& shop = GameShop::IS();
    const int city = shop.mGameLoc;
    if (id < 1 || id > citymap::kLevelCount || !IsCity(shop, city)) return;
    if (!citylocks::LevelOpen(shop, city, id - 1)) {
        ShowMessage(LockedLevel(id));
        PlayClick();
        return;
    }
    shop.curLevel = id - 1;
    isUpdateMissionScreen = true;
    setScreen(Scr::MissionsScr);
    PlayClick();
}

void GameUi::RefreshCitySelection() {
    const GameShop& shop = GameShop::IS();
    GameObject* holder = ChildOf(mGameLoc, cityselection::kCardsHolder);
    GameObject* row = ChildOf(holder, cityselection::kCardsRow);
    for (int city = 1; city < cityselection::kCities && IsCity(shop, city); ++city) {
        GameObject* card = ChildOf(row, city);
        const bool locked = shop.CityPrice[static_cast<std::size_t>(city)] > 0;
        GameObject* button = ChildOf(card, cityselection::kButton);
        if (GameObject* label = ChildOf(button, cityselection::kButtonLabel)) {
            if (auto* text = label->GetComponent<Text>()) {
                const char* shown = locked ? "UNLOCK" : "SELECT";
                if (text->text() != shown) text->SetText(shown);
            }
        }
        Show(ChildOf(card, cityselection::kLockMark), locked);
        Show(ChildOf(card, cityselection::kPriceTag), locked);
    }
    // The keys' focus first shows on the city played now.
    for (int city = 0; city < cityselection::kCities; ++city) {
        GameObject* card = ChildOf(row, city);
        Transform* button = card ? card->transform()->Find("Button") : nullptr;
        MarkMain(button ? button->gameObject() : nullptr, city == shop.mGameLoc);
    }
}

}  // namespace rd
