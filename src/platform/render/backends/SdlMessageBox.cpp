// SdlMessageBox: SDL's simple message box, which needs neither SDL_Init nor a window.
#include "platform/render/backends/SdlMessageBox.hpp"

#include <SDL2/SDL.h>

namespace rd {

bool ShowErrorBox(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) ==
           0;
}

}  // namespace rd
