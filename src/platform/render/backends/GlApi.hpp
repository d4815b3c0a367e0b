// GlApi: the OpenGL functions the renderer calls, loaded through SDL once a context exists.
#pragma once

#if defined(RD_GLES)
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif

namespace rd::gl {

// Every entry point we use, once: X(name, type). Desktop GL 3.3 core and GL ES 3.0 share
// all of them, so the GLES build differs only in headers and the shader preamble.
#define RD_GL_FUNCTIONS(X)                                       \
    X(ActiveTexture, PFNGLACTIVETEXTUREPROC)                     \
    X(AttachShader, PFNGLATTACHSHADERPROC)                       \
    X(BindBuffer, PFNGLBINDBUFFERPROC)                           \
    X(BindFramebuffer, PFNGLBINDFRAMEBUFFERPROC)                 \
    X(BindRenderbuffer, PFNGLBINDRENDERBUFFERPROC)               \
    X(BindTexture, PFNGLBINDTEXTUREPROC)                         \
    X(BindVertexArray, PFNGLBINDVERTEXARRAYPROC)                 \
    X(BlendFuncSeparate, PFNGLBLENDFUNCSEPARATEPROC)             \
    X(BlitFramebuffer, PFNGLBLITFRAMEBUFFERPROC)                 \
    X(BufferData, PFNGLBUFFERDATAPROC)                           \
    X(CheckFramebufferStatus, PFNGLCHECKFRAMEBUFFERSTATUSPROC)   \
    X(Clear, PFNGLCLEARPROC)                                     \
    X(ClearColor, PFNGLCLEARCOLORPROC)                           \
    X(CompileShader, PFNGLCOMPILESHADERPROC)                     \
    X(CopyTexSubImage3D, PFNGLCOPYTEXSUBIMAGE3DPROC)             \
    X(CreateProgram, PFNGLCREATEPROGRAMPROC)                     \
    X(CreateShader, PFNGLCREATESHADERPROC)                       \
    X(CullFace, PFNGLCULLFACEPROC)                               \
    X(DeleteBuffers, PFNGLDELETEBUFFERSPROC)                     \
    X(DeleteFramebuffers, PFNGLDELETEFRAMEBUFFERSPROC)           \
    X(DeleteProgram, PFNGLDELETEPROGRAMPROC)                     \
    X(DeleteRenderbuffers, PFNGLDELETERENDERBUFFERSPROC)         \
    X(DeleteShader, PFNGLDELETESHADERPROC)                       \
    X(DeleteTextures, PFNGLDELETETEXTURESPROC)                   \
    X(DeleteVertexArrays, PFNGLDELETEVERTEXARRAYSPROC)           \
    X(DepthFunc, PFNGLDEPTHFUNCPROC)                             \
    X(DepthMask, PFNGLDEPTHMASKPROC)                             \
    X(Disable, PFNGLDISABLEPROC)                                 \
    X(DrawArrays, PFNGLDRAWARRAYSPROC)                           \
    X(DrawArraysInstanced, PFNGLDRAWARRAYSINSTANCEDPROC)         \
    X(DrawElementsInstanced, PFNGLDRAWELEMENTSINSTANCEDPROC)     \
    X(Enable, PFNGLENABLEPROC)                                   \
    X(EnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC) \
    X(Finish, PFNGLFINISHPROC)                                   \
    X(Flush, PFNGLFLUSHPROC)                                     \
    X(FramebufferRenderbuffer, PFNGLFRAMEBUFFERRENDERBUFFERPROC) \
    X(FramebufferTextureLayer, PFNGLFRAMEBUFFERTEXTURELAYERPROC) \
    X(FrontFace, PFNGLFRONTFACEPROC)                             \
    X(GenBuffers, PFNGLGENBUFFERSPROC)                           \
    X(GenFramebuffers, PFNGLGENFRAMEBUFFERSPROC)                 \
    X(GenRenderbuffers, PFNGLGENRENDERBUFFERSPROC)               \
    X(GenTextures, PFNGLGENTEXTURESPROC)                         \
    X(GenVertexArrays, PFNGLGENVERTEXARRAYSPROC)                 \
    X(GetError, PFNGLGETERRORPROC)                               \
    X(GetIntegerv, PFNGLGETINTEGERVPROC)                         \
    X(GetProgramInfoLog, PFNGLGETPROGRAMINFOLOGPROC)             \
    X(GetProgramiv, PFNGLGETPROGRAMIVPROC)                       \
    X(GetShaderInfoLog, PFNGLGETSHADERINFOLOGPROC)               \
    X(GetShaderiv, PFNGLGETSHADERIVPROC)                         \
    X(GetString, PFNGLGETSTRINGPROC)                             \
    X(GetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC)           \
    X(LinkProgram, PFNGLLINKPROGRAMPROC)                         \
    X(PixelStorei, PFNGLPIXELSTOREIPROC)                         \
    X(PolygonOffset, PFNGLPOLYGONOFFSETPROC)                     \
    X(ReadPixels, PFNGLREADPIXELSPROC)                           \
    X(RenderbufferStorage, PFNGLRENDERBUFFERSTORAGEPROC)         \
    X(Scissor, PFNGLSCISSORPROC)                                 \
    X(ShaderSource, PFNGLSHADERSOURCEPROC)                       \
    X(TexImage2D, PFNGLTEXIMAGE2DPROC)                           \
    X(TexImage3D, PFNGLTEXIMAGE3DPROC)                           \
    X(TexParameteri, PFNGLTEXPARAMETERIPROC)                     \
    X(TexSubImage2D, PFNGLTEXSUBIMAGE2DPROC)                     \
    X(TexSubImage3D, PFNGLTEXSUBIMAGE3DPROC)                     \
    X(Uniform1f, PFNGLUNIFORM1FPROC)                             \
    X(Uniform1i, PFNGLUNIFORM1IPROC)                             \
    X(Uniform2f, PFNGLUNIFORM2FPROC)                             \
    X(Uniform3f, PFNGLUNIFORM3FPROC)                             \
    X(Uniform4f, PFNGLUNIFORM4FPROC)                             \
    X(UniformMatrix4fv, PFNGLUNIFORMMATRIX4FVPROC)               \
    X(UseProgram, PFNGLUSEPROGRAMPROC)                           \
    X(VertexAttribDivisor, PFNGLVERTEXATTRIBDIVISORPROC)         \
    X(VertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC)         \
    X(Viewport, PFNGLVIEWPORTPROC)

// Turns the function list above into declarations of function pointers, one for each entry, which
// the renderer then calls like ordinary functions. An entry such as X(Clear, PFNGLCLEARPROC)
// becomes "extern PFNGLCLEARPROC Clear;", so gl::Clear(...) is a call through that pointer, with
// its arguments checked against the header's type. Load has to succeed before the first such call,
// since the pointers come from the current context. The rd::gl namespace keeps short names like
// Clear, Enable and Finish from colliding with others.
#define RD_GL_DECLARE(name, type) extern type name;
// The list puts no separators between its entries, so the semicolon inside RD_GL_DECLARE is what
// ends each declaration. The extern matters because several source files include this header:
// without it each of them would define its own pointers and the program would not link. Each
// pointer used therefore needs exactly one definition in a source file, and the whole program
// shares that single set. Passing another two-argument macro to RD_GL_FUNCTIONS repeats the same
// names and types for a different purpose, so a new function is added to the list and not here.
RD_GL_FUNCTIONS(RD_GL_DECLARE)
#undef RD_GL_DECLARE

// Loads every function of the current context; false (with the missing one logged) if any is
// absent, in which case nothing may be drawn.
bool Load();

// The first line of every shader: the GLSL version of the build's flavour of GL.
const char* ShaderPreamble();

}  // namespace rd::gl
