// CityLocks: the open-city and open-level rules, read from the profile alone.
#include "menus/CityLocks.hpp"

#include "menus/layout/CityMapLayout.hpp"
#include "profile/GameShop.hpp"

namespace rd::citylocks {

// A city has to lie inside both the price list and the mission grid, since either could be the
// shorter one.
bool IsCity(const GameShop& shop, int city) {
    return city >= 0 && static_cast<std::size_t>(city) < shop.CityPrice.size() &&
           city < shop.CityLevelMissionCompleted.GetLength(0);
}

bool IsLevel(const GameShop& shop, int city, int level) {
    return IsCity(shop, city) && level >= 0 && level < shop.CityLevelMissionCompleted.GetLength(1);
}

// Indexes the price list unchecked, so the caller must pass a city that IsCity accepts.
bool CityOpen(const GameShop& shop, int city) {
    return shop.CityPrice[static_cast<std::size_t>(city)] == 0;
}

bool EarnsNextCity(const GameShop& shop, int city) {
    return IsCity(shop, city) && TimeTrialsWon(shop, city) == citymap::kLevelCount &&
           StarsWon(shop, city) >= kStarsToOpenNextCity;
}

// Adds up the stored mission values, so a mission saved as 1 counts as one star; an unknown city
// gives 0.
int StarsWon(const GameShop& shop, int city) {
    if (!IsCity(shop, city)) return 0;
    int stars = 0;
    for (int level = 0; level < citymap::kLevelCount; ++level) {
        for (int m = 0; m < citymap::kMissionCount; ++m) {
            stars += shop.CityLevelMissionCompleted(city, level, m);
        }
    }
    return stars;
}

int TimeTrialsWon(const GameShop& shop, int city) {
    if (!IsCity(shop, city)) return 0;
    int won = 0;
    for (int level = 0; level < citymap::kLevelCount; ++level) {
        // Mission 0 of each level is its time trial.
        if (shop.CityLevelMissionCompleted(city, level, 0) == 1) ++won;
    }
    return won;
}

// Does no range check itself; LevelOpen calls it only after IsLevel has passed.
bool AnyMissionWon(const GameShop& shop, int city, int level) {
    for (int m = 0; m < citymap::kMissionCount; ++m) {
        if (shop.CityLevelMissionCompleted(city, level, m) == 1) return true;
    }
    return false;
}

bool LevelOpen(const GameShop& shop, int city, int level) {
    // Level 0 short-circuits, so level - 1 is never negative: level 3 looks at level 2's missions.
    return IsLevel(shop, city, level) && (level == 0 || AnyMissionWon(shop, city, level - 1));
}

}  // namespace rd::citylocks
