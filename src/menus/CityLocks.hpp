// CityLocks: which cities and levels of the career are open, for the menu and the automatic driver.
#pragma once

namespace rd {

class GameShop;

namespace citylocks {

// More than 21 of a city's 30 stars open the next city, once every time trial is won.
inline constexpr int kStarsToOpenNextCity = 22;

// City and level indexes inside the profile's grids.
bool IsCity(const GameShop& shop, int city);
bool IsLevel(const GameShop& shop, int city, int level);
// The city's diamond price is paid (or was 0 from the start).
bool CityOpen(const GameShop& shop, int city);
// The free rule: every time trial of this city won and at least 22 of its stars open the next
// city at the menu's next start.
bool EarnsNextCity(const GameShop& shop, int city);
bool AnyMissionWon(const GameShop& shop, int city, int level);
// What the free rule counts: the city's stars (of 30) and its time trials won (of 10).
int StarsWon(const GameShop& shop, int city);
int TimeTrialsWon(const GameShop& shop, int city);
// Level 0 is always open; any other opens with a won mission of the level before it.
bool LevelOpen(const GameShop& shop, int city, int level);

}  // namespace citylocks
}  // namespace rd
