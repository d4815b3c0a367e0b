// InputFieldTest: focus by press, typing, the character limit, editing keys, paste and submit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestFixture.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiBuilder.hpp"

namespace rd::test {
namespace {

// Feeds scripted key presses, text and pastes to one input field and checks its text, caret, focus
// and callbacks. BuildField comes first and sets up the field, a button to click elsewhere, and a
// log shared by the submit and end callbacks. Scripted input only takes effect in a frame, so each
// step is queued on script and followed by Frame. Apart from SetText, text goes in only while the
// field has the focus, which the tests give it with a click.
class InputFieldTest : public UiTest {
  protected:
    // A limit of 0 means no limit: the typing test enters all six letters of "Anabel" with it.
    void BuildField(int limit = 0) {
        Build([&] {
            UiNode canvas = MakeCanvas();
            UiNode name = canvas.AddInputField("NickName", "Enter nickname", limit).At(0, 100);
            field = name.Get<InputField>();
            elsewhere = canvas.AddButton("Start", "START").At(0, -100).object();
        });
        // Both callbacks write to the same log, so a test can check their order as well as their
        // text.
        field->onSubmit.AddListener([&](const std::string& t) { log.push_back("submit:" + t); });
        field->onEndEdit.AddListener([&](const std::string& t) { log.push_back("end:" + t); });
    }
    // The text may hold control characters: "\b" acts as backspace and "\n" as return.
    void Type(const std::string& text) {
        script->Type(text);
        Frame();
    }
    // Reads the label the player sees, which is a separate object from the field and could differ
    // from field->text().
    std::string Shown() const {
        return field->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text();
    }
    // Goes by the enabled flag of the Text component, not by whether the placeholder object is
    // active.
    bool PlaceholderShown() const {
        return field->transform()
            ->Find("Placeholder")
            ->gameObject()
            ->GetComponent<Text>()
            ->enabled();
    }

    InputField* field = nullptr;
    GameObject* elsewhere = nullptr;
    std::vector<std::string> log;
};

TEST_F(InputFieldTest, TypingGoesInOnlyAfterTheFieldIsPressed) {
    BuildField();
    Type("ignored");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(PlaceholderShown());
    Click(field->gameObject());
    EXPECT_TRUE(field->isFocused());
    Type("Ana");
    Type("bel");
    // Text typed before the press is dropped, not kept back: "ignored" does not turn up here.
    EXPECT_EQ(field->text(), "Anabel");
    EXPECT_EQ(Shown(), "Anabel");
    EXPECT_FALSE(PlaceholderShown());
}

TEST_F(InputFieldTest, TheLimitCountsCharactersNotBytes) {
    BuildField(5);
    Click(field->gameObject());
    Type("Zoë🚒xyz");
    // Five characters fit: Z, o, ë, the fire engine and x. They take 9 bytes (1+1+2+4+1), so a
    // limit in bytes would have cut earlier.
    EXPECT_EQ(field->text(), "Zoë🚒x");
    Type("more");
    EXPECT_EQ(field->text(), "Zoë🚒x");
    // Two backspaces remove the x and then the whole four-byte fire engine, not single bytes of
    // it.
    Type("\b\b");
    EXPECT_EQ(field->text(), "Zoë");
    // The caret counts characters as well; as a byte offset it would be 4.
    EXPECT_EQ(field->caretPosition(), 3u);
}

TEST_F(InputFieldTest, EditingKeysMoveTheCaretAndDelete) {
    BuildField();
    Click(field->gameObject());
    Type("acd");
    // One tap per frame takes the caret from 3 to 1, between "a" and "c", which is where the "b"
    // then goes.
    for (int i = 0; i < 2; ++i) {
        script->Tap(KeyCode::LeftArrow);
        Frame();
    }
    EXPECT_EQ(field->caretPosition(), 1u);
    Type("b");
    EXPECT_EQ(field->text(), "abcd");
    script->Tap(KeyCode::Home);
    Frame();
    // Delete removes the character after the caret, so from Home it takes the "a".
    script->Tap(KeyCode::Delete);
    Frame();
    EXPECT_EQ(field->text(), "bcd");
    script->Tap(KeyCode::End);
    Frame();
    Type("e");
    EXPECT_EQ(field->text(), "bcde");
}

TEST_F(InputFieldTest, PasteDropsLineBreaksAndRespectsTheLimit) {
    BuildField(8);
    Click(field->gameObject());
    Type("ab");
    script->Paste("cd\nefghij");
    Frame();
    // Without its line break the paste is "cdefghij". Together with "ab" that makes ten
    // characters, and the last two are cut off.
    EXPECT_EQ(field->text(), "abcdefgh");
    EXPECT_TRUE(field->isFocused());  // a pasted line break is not a return
    EXPECT_TRUE(log.empty());
}

TEST_F(InputFieldTest, ReturnSubmitsAndEndsTheEdit) {
    BuildField();
    Click(field->gameObject());
    // The return in the middle ends the edit, so "lost" is dropped even though it arrives in the
    // same batch.
    Type("Max\nlost");
    EXPECT_EQ(field->text(), "Max");
    EXPECT_FALSE(field->isFocused());
    // Submit is reported before the end of the edit.
    EXPECT_EQ(log, (std::vector<std::string>{"submit:Max", "end:Max"}));
    Type("after");
    EXPECT_EQ(field->text(), "Max");
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEditWithoutSubmitting) {
    BuildField();
    Click(field->gameObject());
    Type("Kim");
    Click(elsewhere);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(log, (std::vector<std::string>{"end:Kim"}));
}

TEST_F(InputFieldTest, HidingTheFieldTakesTheFocusAway) {
    BuildField();
    Click(field->gameObject());
    field->gameObject()->SetActive(false);
    Frame();
    EXPECT_FALSE(field->isFocused());
    // The field and the event system both have to let go, or later keys could still be sent to a
    // hidden field.
    EXPECT_EQ(ui->events().focused(), nullptr);
}

TEST_F(InputFieldTest, SetTextFromCodeIsCutToTheLimitAndReported) {
    BuildField(4);
    std::vector<std::string> values;
    field->onValueChanged.AddListener([&](const std::string& t) { values.push_back(t); });
    field->SetText("Guest123");
    // Code can set the text without the field having the focus, but the limit of 4 still applies.
    EXPECT_EQ(field->text(), "Gues");
    field->SetText("Gues");
    // One entry only: listeners get the text after the cut, and setting the same text again
    // reports nothing.
    EXPECT_EQ(values, (std::vector<std::string>{"Gues"}));
}

}  // namespace
}  // namespace rd::test
