// MenuCommand: the one table of the commands' texts.
#include "menus/MenuCommand.hpp"

#include <array>

namespace rd {

namespace {

// Each row ties one command to one text, and both lookups below scan the same rows, so the two
// directions cannot disagree.
struct CommandName {
    std::string_view text;
    MenuCommand command;
};

// Row order is free, but a text or command entered twice would only ever match its first row.
constexpr std::array<CommandName, 19> kCommands{{
    {"FuelInfo", MenuCommand::FuelInfo}, {"CityMap", MenuCommand::CityMap},
    {"Location", MenuCommand::Location}, {"Setting", MenuCommand::Setting},
    {"exit", MenuCommand::Exit},         {"Back", MenuCommand::Back},
    {"GameMode", MenuCommand::GameMode}, {"Tilt", MenuCommand::Tilt},
    {"Manual", MenuCommand::Manual},     {"Music", MenuCommand::Music},
    {"Sound", MenuCommand::Sound},       {"Graphics", MenuCommand::Graphics},
    {"MainMenu", MenuCommand::MainMenu}, {"ShopCar", MenuCommand::ShopCar},
    {"E_Yes", MenuCommand::ExitYes},     {"E_No", MenuCommand::ExitNo},
    {"BuyCoins", MenuCommand::BuyCoins}, {"BuyDiamonds", MenuCommand::BuyDiamonds},
    {"Endless", MenuCommand::Endless},
}};
// Works because None is the last enumerator, so its value, 19, equals the number of commands
// before it. A new command goes before None and needs a row here.
static_assert(kCommands.size() == static_cast<std::size_t>(MenuCommand::None),
              "every command but None has its text");

}  // namespace

std::string_view LabelOf(MenuCommand command) {
    for (const CommandName& entry : kCommands) {
        if (entry.command == command) return entry.text;
    }
    // None has no row, so it ends here.
    return {};
}

MenuCommand CommandOf(std::string_view text) {
    for (const CommandName& entry : kCommands) {
        // Case counts: "exit" gives Exit, while "Exit" falls through to None.
        if (entry.text == text) return entry.command;
    }
    return MenuCommand::None;
}

}  // namespace rd
