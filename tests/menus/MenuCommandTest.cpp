// MenuCommandTest: every menu command has one text of its own, and the text leads back to it.
#include "menus/MenuCommand.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/ui/UiEvent.hpp"

namespace rd {
namespace {

// None has to stay the last enumerator: the loop stops there, and a command added after it would
// go unchecked. None is also the answer for an unknown text, so its own label is empty and no real
// command may have an empty one.
TEST(MenuCommand, EachCommandsTextNamesItAndNoOther) {
    std::set<std::string_view> texts;
    for (int i = 0; i < static_cast<int>(MenuCommand::None); ++i) {
        const auto command = static_cast<MenuCommand>(i);
        const std::string_view text = LabelOf(command);
        EXPECT_FALSE(text.empty()) << "command " << i << " has no text";
        EXPECT_EQ(CommandOf(text), command) << text;
        EXPECT_TRUE(texts.insert(text).second) << text << " names two commands";
    }
    EXPECT_EQ(LabelOf(MenuCommand::None), "");
    EXPECT_EQ(CommandOf("back"), MenuCommand::None) << "compared exactly";
    EXPECT_EQ(CommandOf(""), MenuCommand::None);
}

// last starts as None, so finding ExitYes later proves that the bound call ran.
struct Receiver : Behaviour {
    MenuCommand last = MenuCommand::None;
    void Take(MenuCommand command) { last = command; }
};

TEST(MenuCommand, ABoundCommandIsLabelledWithItsText) {
    Receiver receiver;
    // The call takes no argument: Bind stores the command with it, and the receiver must outlive
    // it.
    const UiCall call = Bind(&receiver, &Receiver::Take, MenuCommand::ExitYes);
    EXPECT_EQ(call.label, "E_Yes");
    call.call();
    EXPECT_EQ(receiver.last, MenuCommand::ExitYes);
}

}  // namespace
}  // namespace rd
