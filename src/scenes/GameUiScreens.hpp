// GameUiScreens: the menu scene's screen builders and the look they share; used by GameUiScene.
#pragma once

#include <string>

#include "platform/ui/UiBuilder.hpp"

namespace rd {

class AdManager;
class GameUi;
class UpgradeCars;

namespace menulook {

constexpr Color kOrange = Color::Bytes(240, 124, 32);
constexpr Color kRed = Color::Bytes(214, 48, 49);
constexpr Color kBlue = Color::Bytes(44, 110, 196);
constexpr Color kGreen = Color::Bytes(46, 160, 90);
constexpr Color kGold = Color::Bytes(255, 204, 51);
constexpr Color kCard = Color::Bytes(18, 28, 48, 235);
constexpr Color kCardLight = Color::Bytes(34, 50, 80, 240);
constexpr Color kDim = Color::Bytes(6, 10, 20, 150);
constexpr Color kPale = Color::Bytes(190, 205, 225);

}  // namespace menulook

// A full-screen panel with its "isOpen" Animator, closed, over a plain (square) background.
UiNode ScreenPanel(UiNode canvas, std::string name, Color background = Color::clear());
// A rounded card of the given size.
UiNode Card(UiNode parent, std::string name, float width, float height,
            Color color = menulook::kCard);
// A coloured button with a label.
UiNode ActionButton(UiNode parent, std::string name, std::string label, float width, float height,
                    Color color = menulook::kOrange, float fontSize = 30);

// Makes `node` appear (from nothing) `delay` seconds after each opening of its panel.
void AppearAfter(UiNode node, float delay);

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
