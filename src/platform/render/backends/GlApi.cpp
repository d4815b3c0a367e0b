// GlApi: the function pointers, filled from SDL_GL_GetProcAddress.
#include "platform/render/backends/GlApi.hpp"

#include <SDL2/SDL.h>

#include "platform/core/Debug.hpp"

namespace rd::gl {

// Expands RD_GL_FUNCTIONS twice: here into null pointers, and in Load into lookups by name through
// SDL. Load needs a current context and must succeed before other gl functions are called.
#define RD_GL_DEFINE(name, type) type name = nullptr;
RD_GL_FUNCTIONS(RD_GL_DEFINE)
#undef RD_GL_DEFINE

bool Load() {
    // A missing function does not stop the loop, so one run logs all of them.
    bool complete = true;
#define RD_GL_LOAD(name, type)                                        \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!name) {                                                      \
        Debug::LogError("Render: this OpenGL lacks gl" #name);        \
        complete = false;                                             \
    }
    RD_GL_FUNCTIONS(RD_GL_LOAD)
#undef RD_GL_LOAD
    return complete;
}

const char* ShaderPreamble() {
#if defined(RD_GLES)
    return "#version 300 es\nprecision highp float;\n";
#else
    return "#version 330 core\n";
#endif
}

}  // namespace rd::gl
