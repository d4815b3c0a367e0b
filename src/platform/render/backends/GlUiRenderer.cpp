// GlUiRenderer: the interface's shaders, its vertices and the text layout along each line.
#include "platform/render/backends/GlUiRenderer.hpp"

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/ui/FontMetrics.hpp"
#include "platform/ui/UiDrawList.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/Utf8.hpp"
#include "platform/ui/backends/FontFinder.hpp"

namespace rd {

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aClip;
layout(location = 5) in vec4 aFill;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vClip;
out vec4 vFill;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vClip = aClip;
    vFill = aFill;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vFill: method (0 none, 1 horizontal, 2 vertical, 3 radial), amount, origin, clockwise.
// llvmpipe runs both sides of every branch, so the clip and fill maths cost each pixel even
// when nothing is clipped or filled, and a texture read costs more than the rest of the shader:
// RD_PLAIN builds the variant without clip and fill for such items, RD_UNTEXTURED the one for
// shapes, which only ever read the atlas's white corner.
constexpr const char* kFragment = R"(
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vClip;
in vec4 vFill;
out vec4 fragColor;
#ifndef RD_PLAIN
const float TAU = 6.2831853;
bool Shown() {
    float amount = vFill.y;
    int origin = int(vFill.z + 0.5);
    if (vFill.x < 0.5) return true;
    if (vFill.x < 1.5) return origin == 0 ? vLocal.x <= amount : vLocal.x >= 1.0 - amount;
    if (vFill.x < 2.5) return origin == 0 ? vLocal.y <= amount : vLocal.y >= 1.0 - amount;
    vec2 d = vLocal - vec2(0.5);
    float a = atan(d.x, d.y);  // clockwise from the top
    a = mod(a - float(origin) * TAU * 0.25 + TAU, TAU);
    if (vFill.w < 0.5) a = mod(TAU - a, TAU);
    return a <= amount * TAU;
}
#endif
void main() {
#ifndef RD_PLAIN
    vec2 p = gl_FragCoord.xy;
    if (p.x < vClip.x || p.y < vClip.y || p.x > vClip.z || p.y > vClip.w || !Shown()) discard;
#endif
#ifdef RD_UNTEXTURED
    fragColor = vColor;
#else
    fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
#endif
}
)";

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

}  // namespace

GlUiRenderer::~GlUiRenderer() {
    if (buffer_) gl::DeleteBuffers(1, &buffer_);
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
}

bool GlUiRenderer::Init() {
    for (int variant = 0; variant < kVariants; ++variant) {
        const bool plain = variant & kPlain;
        const bool textured = variant & kTextured;
        const std::string source = std::string(plain ? "#define RD_PLAIN\n" : "") +
                                   (textured ? "" : "#define RD_UNTEXTURED\n") + kFragment;
        const std::string name =
            std::string(plain ? "plain " : "") + (textured ? "text" : "shape") + " interface";
        if (!programs_[variant].Build(name, kVertex, source)) return false;
    }
    std::string font = UiSystem::ActiveFont().fontPath();
    if (font.empty()) font = FontFinder::FindDejaVuSans();
    textReady_ = atlas_.Init(font);
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &buffer_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
    const struct {
        GLint size;
        std::size_t offset;
    } attributes[] = {{2, offsetof(Vertex, position)}, {2, offsetof(Vertex, uv)},
                      {4, offsetof(Vertex, color)},    {2, offsetof(Vertex, local)},
                      {4, offsetof(Vertex, clip)},     {4, offsetof(Vertex, fill)}};
    for (GLuint i = 0; i < 6; ++i) {
        gl::EnableVertexAttribArray(i);
        gl::VertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                Offset(attributes[i].offset));
    }
    gl::BindVertexArray(0);
    return true;
}

void GlUiRenderer::AddText(const UiDrawItem& item) {
    UiGeometry geometry(shapes_);
    geometry.SetFrame(item.rect);
    FontMetrics& metrics = UiSystem::ActiveFont();
    const int size = static_cast<int>(std::lround(item.pixelSize));
    const float baseline = std::round(item.baseline);
    float pen = item.rect.x;
    for (std::size_t pos = 0; pos < item.text.size();) {
        const char32_t cp = Utf8::Next(item.text, pos);
        const float advance = metrics.Advance(cp, item.pixelSize);
        if (cp == U' ' || cp == U'\t') {
            pen += advance;
            continue;
        }
        const GlyphAtlas::Glyph& glyph = atlas_.Get(cp, size);
        if (glyph.provided && glyph.width > 0) {
            const float left = std::round(pen) + static_cast<float>(glyph.left);
            const float top = baseline + static_cast<float>(glyph.top);
            geometry.TexturedRect({left, top - glyph.height, static_cast<float>(glyph.width),
                                   static_cast<float>(glyph.height)},
                                  {glyph.u0, glyph.v0}, {glyph.u1, glyph.v1}, item.color);
        } else if (!glyph.provided) {
            // The box a missing character shows as, one em wide like its measured advance.
            const float em = item.pixelSize;
            const float t = Mathf::Max(1.0f, em * 0.06f);
            const Rect box{pen + em * 0.1f, baseline, em * 0.8f, em * 0.75f};
            const Vector2 white{atlas_.whiteU(), atlas_.whiteV()};
            for (const Rect& side :
                 {Rect{box.x, box.y, box.width, t}, Rect{box.x, box.yMax() - t, box.width, t},
                  Rect{box.x, box.y, t, box.height}, Rect{box.xMax() - t, box.y, t, box.height}}) {
                geometry.TexturedRect(side, white, white, item.color);
            }
        }
        pen += advance;
    }
}

void GlUiRenderer::Append(const UiDrawItem& item) {
    shapes_.clear();
    if (item.kind == UiDrawItem::Kind::Text) {
        if (textReady_) AddText(item);
    } else {
        UiGeometry geometry(shapes_);
        geometry.SetFrame(item.rect);
        geometry.Sprite(item.sprite, item.rect, item.color, item.preserveAspect);
    }
    const std::size_t first = vertices_.size();
    const float method = !item.fill.filled                            ? 0.0f
                         : item.fill.method == FillMethod::Horizontal ? 1.0f
                         : item.fill.method == FillMethod::Vertical   ? 2.0f
                                                                      : 3.0f;
    for (const UiVertex& v : shapes_) {
        vertices_.push_back(
            {{v.position.x, v.position.y},
             {v.uv.x, v.uv.y},
             {v.color.r, v.color.g, v.color.b, v.color.a},
             {v.local.x, v.local.y},
             {item.clip.xMin(), item.clip.yMin(), item.clip.xMax(), item.clip.yMax()},
             {method, item.fill.amount, static_cast<float>(item.fill.origin),
              item.fill.clockwise ? 1.0f : 0.0f}});
    }
    if (first == vertices_.size()) return;
    const bool plain = !item.fill.filled && Inside(item.clip, first);
    const int variant =
        (plain ? kPlain : 0) | (item.kind == UiDrawItem::Kind::Text ? kTextured : 0);
    if (runs_.empty() || runs_.back().variant != variant) runs_.push_back({first, 0, variant});
    runs_.back().count = vertices_.size() - runs_.back().first;
}

bool GlUiRenderer::Inside(const Rect& clip, std::size_t first) const {
    for (std::size_t i = first; i < vertices_.size(); ++i) {
        const float* p = vertices_[i].position;
        if (p[0] < clip.xMin() || p[0] > clip.xMax() || p[1] < clip.yMin() || p[1] > clip.yMax())
            return false;
    }
    return true;
}

void GlUiRenderer::Draw(const UiDrawList& list, int screenWidth, int screenHeight) {
    if (list.items.empty() || screenWidth <= 0 || screenHeight <= 0) return;
    vertices_.clear();
    runs_.clear();
    for (const UiDrawItem& item : list.items) {
        if (item.color.a <= 0 || item.clip.empty()) continue;
        Append(item);
    }
    if (vertices_.empty()) return;
    gl::Viewport(0, 0, screenWidth, screenHeight);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (GlProgram& program : programs_) {
        program.Use();
        program.Set("uScreen", static_cast<float>(screenWidth), static_cast<float>(screenHeight));
        program.Set("uAtlas", 0);
    }
    atlas_.Bind();
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                   vertices_.data(), GL_STREAM_DRAW);
    // Runs in list order, so what is drawn later still blends over what came before.
    for (const Run& run : runs_) {
        programs_[run.variant].Use();
        gl::DrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first),
                       static_cast<GLsizei>(run.count));
    }
    gl::BindVertexArray(0);
    gl::Disable(GL_BLEND);
}

}  // namespace rd
