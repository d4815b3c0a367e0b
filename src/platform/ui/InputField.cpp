// InputField: editing the text at the caret from the frame's typing.
#include "platform/ui/InputField.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/FontMetrics.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/Utf8.hpp"

namespace rd {

void InputField::SetText(std::string text) {
    // The limit counts characters but resize takes bytes, so OffsetOf converts it and the cut
    // never splits a multi-byte character.
    if (characterLimit_ > 0) {
        text.resize(Utf8::OffsetOf(text, static_cast<std::size_t>(characterLimit_)));
    }
    if (text == text_) return;
    text_ = std::move(text);
    // A shorter text pulls the caret back to its end: caret 5 with a new text "abc" becomes 3.
    caret_ = std::min(caret_, Utf8::CountCodePoints(text_));
    Changed();
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    // Goes back through SetText to trim the present text; onValueChanged fires only if that
    // shortened it.
    SetText(text_);
}

void InputField::SetCaretPosition(std::size_t position) {
    caret_ = std::min(position, Utf8::CountCodePoints(text_));
}

void InputField::ActivateInputField() {
    if (UiSystem* ui = UiSystem::active()) ui->events().SetFocus(gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // With no active UI system to end the focus, OnBlur is called directly so that onEndEdit still
    // fires.
    if (UiSystem* ui = UiSystem::active()) {
        ui->events().ClearFocus();
    } else {
        OnBlur();
    }
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    ShowText();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    ShowText();
}

void InputField::SetCaret(RectTransform* caret) {
    caretRect_ = caret;
    // Update places the caret relative to this x, so pass the caret while it rests before the
    // first character.
    caretOrigin_ = caret ? caret->anchoredPosition().x : 0.0f;
    ShowText();
}

void InputField::OnFocus() {
    focused_ = true;
    caret_ = Utf8::CountCodePoints(text_);
    ShowText();
}

void InputField::OnBlur() {
    // Together with clearing focused_ before the event, this keeps onEndEdit to one call per
    // focus, even if a listener deactivates the field again.
    if (!focused_) return;
    focused_ = false;
    ShowText();
    onEndEdit.Invoke(text_);
}

bool InputField::OnTextInput(const std::string& typed, const std::string& pasted,
                             const EditKeys& keys) {
    const std::size_t length = Utf8::CountCodePoints(text_);
    if (keys.left && caret_ > 0) --caret_;
    if (keys.right && caret_ < length) ++caret_;
    if (keys.home) caret_ = 0;
    if (keys.end) caret_ = length;
    if (keys.del) EraseAfter();

    std::string run;  // printable characters typed in a row, inserted together
    std::size_t pos = 0;
    while (pos < typed.size()) {
        const std::size_t at = pos;
        const char32_t c = Utf8::Next(typed, pos);
        if (c >= 0x20 && c != 0x7F) {
            run.append(typed, at, pos - at);
            continue;
        }
        // A control character first flushes the run, so edits keep their typed order: "ab",
        // backspace, "c" typed into an empty field gives "ac".
        Insert(run);
        run.clear();
        if (c == U'\b') EraseBefore();
        if (c == U'\n' || c == U'\r') {
            // Text typed before Return is already in text_; whatever follows it this frame, pasted
            // text included, is dropped.
            onSubmit.Invoke(text_);
            return false;  // the event system ends the edit, which fires onEndEdit
        }
    }
    Insert(run);
    Insert(pasted);
    ShowText();
    return true;
}

// Filters again because pasted text and Type arrive here unfiltered. With limit 5, text "abcd" and
// caret 2, inserting "xyz" has room for one character, giving "abxcd" and caret 3.
void InputField::Insert(const std::string& text) {
    if (text.empty()) return;
    std::string clean;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t at = pos;
        const char32_t c = Utf8::Next(text, pos);
        if (c >= 0x20 && c != 0x7F) clean.append(text, at, pos - at);
    }
    std::size_t room = clean.size();  // in bytes; cut below by characters
    std::size_t count = Utf8::CountCodePoints(clean);
    if (characterLimit_ > 0) {
        const std::size_t have = Utf8::CountCodePoints(text_);
        const std::size_t limit = static_cast<std::size_t>(characterLimit_);
        // The comparison comes first because limit - have is unsigned and would wrap if the text
        // were over the limit.
        count = have >= limit ? 0 : std::min(count, limit - have);
        room = Utf8::OffsetOf(clean, count);
    }
    if (count == 0) return;
    text_.insert(Utf8::OffsetOf(text_, caret_), clean, 0, room);
    caret_ += count;
    Changed();
}

void InputField::EraseBefore() {
    if (caret_ == 0) return;
    // The caret counts characters, so both ends become byte offsets: in "aé" with caret 2, bytes 1
    // to 3 go.
    const std::size_t from = Utf8::OffsetOf(text_, caret_ - 1);
    const std::size_t to = Utf8::OffsetOf(text_, caret_);
    text_.erase(from, to - from);
    --caret_;
    Changed();
}

void InputField::EraseAfter() {
    // At the end there is nothing to erase; elsewhere the caret stays put and the later text
    // closes up to it.
    if (caret_ >= Utf8::CountCodePoints(text_)) return;
    const std::size_t from = Utf8::OffsetOf(text_, caret_);
    const std::size_t to = Utf8::OffsetOf(text_, caret_ + 1);
    text_.erase(from, to - from);
    Changed();
}

void InputField::Changed() {
    // The display is refreshed before listeners run, and callers update text_ and caret_ first, so
    // listeners see a finished edit.
    ShowText();
    onValueChanged.Invoke(text_);
}

void InputField::ShowText() {
    // Each of the three parts is optional and skipped when its reference is null.
    if (Text* shown = textComponent_.get()) shown->SetText(text_);
    if (Graphic* placeholder = placeholder_.get()) placeholder->SetEnabled(text_.empty());
    if (RectTransform* caret = caretRect_.get()) caret->gameObject()->SetActive(focused_);
}

void InputField::Update() {
    RectTransform* caret = caretRect_.get();
    if (!focused_ || !caret) return;
    // Half a second on, half off; the caret sits after the characters before it.
    const bool on = std::fmod(Time::unscaledTime(), 1.0f) < 0.5f;
    if (Graphic* mark = caret->GetComponent<Graphic>()) mark->SetEnabled(on);
    // Summed afresh from the origin each frame, so errors don't build up. With origin 10, two
    // letters before the caret and an advance of 12 each, x is 34.
    float x = caretOrigin_;
    if (const Text* shown = textComponent_.get()) {
        FontMetrics& metrics = UiSystem::ActiveFont();
        std::size_t pos = 0;
        const std::size_t end = Utf8::OffsetOf(text_, caret_);
        while (pos < end)
            x += metrics.Advance(Utf8::Next(text_, pos), shown->fontSize());
    }
    caret->SetAnchoredPosition({x, caret->anchoredPosition().y});
}

}  // namespace rd
