// SdlKeyMap: one table for the named keys; letters, digits and F-keys by arithmetic.
#include "platform/input/backends/SdlKeyMap.hpp"

#include <SDL2/SDL_keycode.h>

namespace rd {

// Turns an SDL key symbol into a KeyCode. Letters, digits and F1 to F12 run consecutively on both
// sides, so an offset from the first one is enough; the remaining keys are looked up in a table.
// Different symbols may share a code, as both Enter keys do.
KeyCode KeyFromSdl(int sym) {
    // SDL's letter symbols are the lower-case ASCII codes, so 'd' gives A + 3 = D. The range test
    // must come before the cast, as larger symbols do not fit in a char.
    if (sym >= SDLK_a && sym <= SDLK_z) return LetterKey(static_cast<char>(sym));
    if (sym >= SDLK_0 && sym <= SDLK_9) return DigitKey(static_cast<char>(sym));
    if (sym >= SDLK_F1 && sym <= SDLK_F12) {
        // F5 lies four after F1 in both numberings.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
    }
    struct Named {
        int sym;
        KeyCode key;
    };
    static constexpr Named kNamed[] = {
        {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_TAB, KeyCode::Tab},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_KP_ENTER, KeyCode::Return},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_DELETE, KeyCode::Delete},
        {SDLK_INSERT, KeyCode::Insert},
        {SDLK_HOME, KeyCode::Home},
        {SDLK_END, KeyCode::End},
        {SDLK_PAGEUP, KeyCode::PageUp},
        {SDLK_PAGEDOWN, KeyCode::PageDown},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_RIGHT, KeyCode::RightArrow},
        {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_LCTRL, KeyCode::LeftControl},
        {SDLK_RCTRL, KeyCode::RightControl},
        {SDLK_LALT, KeyCode::LeftAlt},
        {SDLK_RALT, KeyCode::RightAlt},
    };
    for (const Named& named : kNamed) {
        if (named.sym == sym) return named.key;
    }
    // The input source ignores None, so a key without an entry has no effect.
    return KeyCode::None;
}

}  // namespace rd
