// GlProgram: compiling, linking and setting uniforms.
#include "platform/render/backends/GlProgram.hpp"

#include <string>
#include <vector>

#include "platform/core/Debug.hpp"

namespace rd {

// Builds a GL program from two shader sources and sets its uniforms by name. Build stores the id
// in program_ only after both stages compile and link, so a failure leaves the object as it was.
// The Set overloads find their target through Location; since glUniform calls write to the program
// in use, this one must be bound first. The destructor calls GL too, so the context must still be
// there.
GlProgram::~GlProgram() {
    if (program_) gl::DeleteProgram(program_);
}

GLuint GlProgram::Compile(GLenum stage, std::string_view name, std::string_view source) {
    // GLSL wants the version line first, so sources must not bring their own. The copy also
    // supplies the terminating zero that the null length array below relies on.
    const std::string text = std::string(gl::ShaderPreamble()) + std::string(source);
    const char* sources[] = {text.c_str()};
    const GLuint shader = gl::CreateShader(stage);
    gl::ShaderSource(shader, 1, sources, nullptr);
    gl::CompileShader(shader);
    GLint ok = GL_FALSE;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::vector<char> log(4096);
        gl::GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Debug::LogError("Render: shader '", name, "' does not compile: ", log.data());
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

bool GlProgram::Build(std::string_view name, std::string_view vertexSource,
                      std::string_view fragmentSource) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, name, vertexSource);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, name, fragmentSource);
    // Both stages are compiled before this check, so errors in either are logged in one go.
    if (!vs || !fs) {
        if (vs) gl::DeleteShader(vs);
        if (fs) gl::DeleteShader(fs);
        return false;
    }
    const GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vs);
    gl::AttachShader(program, fs);
    gl::LinkProgram(program);
    // GL keeps an attached shader alive until its program is deleted, so the handles can go now,
    // whether or not linking worked.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = GL_FALSE;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::vector<char> log(4096);
        gl::GetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Debug::LogError("Render: shader '", name, "' does not link: ", log.data());
        gl::DeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}

GLint GlProgram::Location(const char* uniform) {
    auto found = locations_.find(uniform);
    if (found != locations_.end()) return found->second;
    // An unknown or optimised-out name gives -1, which is cached as well; GL silently ignores
    // writes to it.
    const GLint location = gl::GetUniformLocation(program_, uniform);
    locations_.emplace(uniform, location);
    return location;
}

void GlProgram::Set(const char* uniform, int value) {
    gl::Uniform1i(Location(uniform), value);
}
void GlProgram::Set(const char* uniform, float value) {
    gl::Uniform1f(Location(uniform), value);
}
void GlProgram::Set(const char* uniform, float x, float y) {
    gl::Uniform2f(Location(uniform), x, y);
}
void GlProgram::Set(const char* uniform, Vector3 v) {
    gl::Uniform3f(Location(uniform), v.x, v.y, v.z);
}
void GlProgram::Set(const char* uniform, Color c) {
    // Alpha is dropped: the uniform must be a vec3.
    gl::Uniform3f(Location(uniform), c.r, c.g, c.b);
}
void GlProgram::Set(const char* uniform, float x, float y, float z, float w) {
    gl::Uniform4f(Location(uniform), x, y, z, w);
}
void GlProgram::Set(const char* uniform, const Matrix4x4& m) {
    gl::UniformMatrix4fv(Location(uniform), 1, GL_FALSE, m.m.data());
}

}  // namespace rd
