// GameUiScreens: the menu scene's screen builders; used by GameUiScene.
#pragma once

#include <string>

#include "platform/ui/UiBuilder.hpp"
#include "scenes/MenuKit.hpp"

namespace rd {

class AdManager;
class GameUi;
class UpgradeCars;

// One builder per screen; each returns the panel it made.
UiNode BuildTopBar(UiNode canvas, GameUi& menu);
UiNode BuildMainMenu(UiNode canvas, GameUi& menu);
UiNode BuildSettings(UiNode canvas, GameUi& menu);
UiNode BuildGameMode(UiNode canvas, GameUi& menu);
UiNode BuildCitySelection(UiNode canvas, GameUi& menu);
UiNode BuildWelcome(UiNode canvas, GameUi& menu);
UiNode BuildCityMap(UiNode canvas, GameUi& menu);
UiNode BuildMissions(UiNode canvas, GameUi& menu);
UiNode BuildLoading(UiNode canvas);
UiNode BuildExit(UiNode canvas, GameUi& menu);
// The store; its coins tab carries the coin videos of `ads`.
UiNode BuildStore(UiNode canvas, GameUi& menu, AdManager& ads);
// The shop binds its upgrade buttons and popups to `upgrades`.
UiNode BuildShop(UiNode canvas, GameUi& menu, UpgradeCars& upgrades);
UiNode BuildCoinsDiamondsMessage(UiNode canvas, GameUi& menu);

// The picture of a city (0 to 3), or the home picture (4), drawn to fill `parent`; with its sun
// or moon on a city's card, without it behind the screens.
void DrawCityPicture(UiNode parent, int city, bool withSun = true);
// The canvas behind every panel: the city pictures and the road between the map's levels.
void BuildBackdrop(const GameUi& menu);
// Where level button L (0 to 9) sits on the city map, from the middle of the screen.
Vector2 LevelSpot(int level);

}  // namespace rd
