// MenuCommand: what a menu button asks the menu controller for, each with the one text that
// GameUi::OnClick takes for it.
#pragma once

#include <string_view>

namespace rd {

enum class MenuCommand {
    FuelInfo,     // the fuel overlay
    CityMap,      // the levels of the chosen city
    Location,     // the city selection
    Setting,      // the settings overlay
    Exit,         // saves, then asks whether to quit
    Back,         // one screen back (GameUi::Back)
    GameMode,     // career, endless or garage
    Tilt,         // steering: tilt or touch
    Manual,       // accelerator: automatic or pedal
    Music,        // music on or off
    Sound,        // sound on or off
    Graphics,     // the render scale: automatic, 100 %, 75 %, 50 %
    MainMenu,     // the main menu
    ShopCar,      // the garage
    ExitYes,      // quits the game
    ExitNo,       // back to the main menu
    BuyCoins,     // the store on its coins tab
    BuyDiamonds,  // the store on its diamonds tab
    Endless,      // an endless run
    None,         // a text no button sends: the click sounds, nothing else
};

// The command's text: "Back", "exit", "E_Yes"; empty for None. A button bound to a command is
// labelled with it.
std::string_view LabelOf(MenuCommand command);
// The command a text names, compared exactly; None for any other text.
MenuCommand CommandOf(std::string_view text);

}  // namespace rd
