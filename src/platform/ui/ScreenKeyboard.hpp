// ScreenKeyboard: keys drawn on screen that type into a text field, for a player with a gamepad
// (or only a mouse), and the count of characters typed against the field's limit.
#pragma once

#include "platform/ui/UiBuilder.hpp"

namespace rd {

class InputField;

// Rows of digits and letters and a DEL key, under an object "Keyboard" centred in parent, each
// key keySize units wide. The keys type where the field's caret is, as far as its limit allows,
// and leave the field's keyboard focus alone, so typing on a real keyboard goes on.
UiNode AddScreenKeyboard(UiNode parent, InputField& field, float keySize = 52);

// A label "n/limit" in colour that follows the field's text and turns to full once the limit is
// reached, so a name is never cut without the player seeing why.
UiNode AddCharacterCount(UiNode parent, InputField& field, Color colour, Color full);

}  // namespace rd
