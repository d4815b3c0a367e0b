// InputField: a one-line text entry with a caret, a character limit, paste and submit.
#pragma once

#include <cstddef>
#include <string>

#include "platform/core/Ref.hpp"
#include "platform/ui/PointerEvents.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiEvent.hpp"

namespace rd {

class Graphic;
class RectTransform;
class Text;

// A press on the field gives it the keyboard focus; while focused it takes the frame's typed
// and pasted text. Return submits (onSubmit, then onEndEdit) and gives up the focus; a press
// elsewhere ends the edit (onEndEdit only). The limit counts characters (code points), and
// 0 means none. The text child shows the text, the placeholder shows while it is empty, and
// the caret child blinks at the caret while focused.
class InputField : public Selectable, public FocusHandler {
  public:
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onSubmit;
    UiEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the limit; fires onValueChanged on a change.
    void SetText(std::string text);
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    // In characters from the start.
    std::size_t caretPosition() const { return caret_; }
    void SetCaretPosition(std::size_t position);
    bool isFocused() const { return focused_; }

    // What an on-screen key does: types at the caret as much as the limit allows, or erases the
    // character before the caret.
    void Type(const std::string& text) { Insert(text); }
    void Backspace() { EraseBefore(); }

    // Takes or gives up the keyboard focus from code.
    void ActivateInputField();
    void DeactivateInputField();

    void SetTextComponent(Text* text);
    void SetPlaceholder(Graphic* placeholder);
    void SetCaret(RectTransform* caret);

    void Awake() override { ShowText(); }
    void Update() override;
    bool CanFocus() const override { return IsInteractable(); }
    void OnFocus() override;
    void OnBlur() override;
    bool OnTextInput(const std::string& typed, const std::string& pasted,
                     const EditKeys& keys) override;

  private:
    // Inserts at the caret as much of text as the limit allows; line breaks are dropped.
    void Insert(const std::string& text);
    void EraseBefore();
    void EraseAfter();
    void Changed();
    void ShowText();

    std::string text_;
    int characterLimit_ = 0;
    std::size_t caret_ = 0;
    bool focused_ = false;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    Ref<RectTransform> caretRect_;
    float caretOrigin_ = 0;  // the caret's x before the first character
};

}  // namespace rd
