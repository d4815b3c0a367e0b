// GlProgram: one linked shader program and the locations of its uniforms.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/Matrix4x4.hpp"
#include "platform/render/backends/GlApi.hpp"
#include "platform/ui/Color.hpp"

namespace rd {

// Made by a renderer when its context is ready; deletes the program when it goes.
class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links, the preamble of GlApi in front of both sources; false with the
    // compiler's message logged.
    bool Build(std::string_view name, std::string_view vertexSource,
               std::string_view fragmentSource);
    void Use() const { gl::UseProgram(program_); }
    bool ready() const { return program_ != 0; }

    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, float x, float y);
    void Set(const char* uniform, Vector3 v);
    void Set(const char* uniform, Color c);  // rgb only
    void Set(const char* uniform, float x, float y, float z, float w);
    void Set(const char* uniform, const Matrix4x4& m);

  private:
    GLint Location(const char* uniform);
    GLuint Compile(GLenum stage, std::string_view name, std::string_view source);

    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace rd
