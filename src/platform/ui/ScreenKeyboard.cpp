// ScreenKeyboard: building the key rows and the character count.
#include "platform/ui/ScreenKeyboard.hpp"

#include <array>
#include <string>
#include <string_view>

#include "platform/ui/Button.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Utf8.hpp"

namespace rd {

namespace {

// Builds the on-screen keys and the character counter and ties both to one InputField. A key press
// calls Type or Backspace on the field; the counter listens to the field's onValueChanged and
// reads the text back from the field. The callbacks hold their targets through Ref and test them
// on each call, so they do nothing once a target reads null.
constexpr std::array<std::string_view, 4> kRows{"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
constexpr float kGap = 6;

UiNode AddKey(UiNode row, std::string name, std::string label, float width, float height, float x,
              UiCall call) {
    UiNode key = row.AddButton(std::move(name), std::move(label))
                     .Size(width, height)
                     .At(x, 0)
                     .Tint(Color::Bytes(52, 64, 92))
                     .FontSize(height * 0.5f)
                     .OnClick(std::move(call));
    // Without this a press on the key would take the focus from the field being typed into.
    key.Get<Selectable>()->SetKeepsTextFocus(true);
    return key;
}

// Counts code points rather than bytes, so a letter stored in two UTF-8 bytes counts once.
std::string CountText(const InputField& field) {
    return std::to_string(Utf8::CountCodePoints(field.text())) + "/" +
           std::to_string(field.characterLimit());
}

}  // namespace

UiNode AddScreenKeyboard(UiNode parent, InputField& field, float keySize) {
    const float pitch = keySize + kGap;
    const float height = pitch * static_cast<float>(kRows.size());
    UiNode keyboard = parent.AddEmpty("Keyboard").Size(pitch * 10, height);
    Ref<InputField> target = &field;
    for (std::size_t r = 0; r < kRows.size(); ++r) {
        const std::string_view letters = kRows[r];
        const bool last = r + 1 == kRows.size();
        // The last row carries DEL, two keys wide, after its letters.
        const float keys = static_cast<float>(letters.size()) + (last ? 2 : 0);
        UiNode row = keyboard.AddEmpty("Row" + std::to_string(r))
                         .Size(pitch * keys, keySize)
                         .At(0, height / 2 - pitch * (static_cast<float>(r) + 0.5f));
        // x is the centre of a key. With keySize 52 the pitch is 58, and the last row's 7 + 2
        // places start at -58 * 8 / 2 = -232.
        float x = -pitch * (keys - 1) / 2;
        for (const char letter : letters) {
            const std::string text(1, letter);
            // The callback copies text, because the string ends with this pass of the loop.
            AddKey(row, text, text, keySize, keySize, x,
                   UiCall{[target, text] {
                              if (InputField* f = target.get()) f->Type(text);
                          },
                          text});
            x += pitch;
        }
        if (!last) continue;
        // After seven letters x is 174, so DEL is centred at 203 and, 110 wide, covers 148 to 258:
        // exactly the last two places with the gap between them.
        AddKey(row, "Delete", "DEL", pitch + keySize, keySize, x + pitch / 2,
               UiCall{[target] {
                          if (InputField* f = target.get()) f->Backspace();
                      },
                      "backspace"});
    }
    return keyboard;
}

UiNode AddCharacterCount(UiNode parent, InputField& field, Color colour, Color full) {
    UiNode label = parent.AddLabel("Count", CountText(field), 24).Size(120, 32).Tint(colour);
    Ref<Text> text = label.Get<Text>();
    Ref<InputField> source = &field;
    const auto show = [text, source, colour, full](const std::string&) {
        Text* shown = text.get();
        const InputField* f = source.get();
        if (!shown || !f) return;
        shown->SetText(CountText(*f));
        // The test for a positive limit comes first because with a limit of 0 even an empty text
        // would pass the comparison and show as full.
        const bool atLimit =
            f->characterLimit() > 0 &&
            Utf8::CountCodePoints(f->text()) >= static_cast<std::size_t>(f->characterLimit());
        shown->SetColor(atLimit ? full : colour);
    };
    field.onValueChanged.AddListener(show, "count");
    return label;
}

}  // namespace rd
