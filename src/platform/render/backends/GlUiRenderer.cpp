// GlUiRenderer: the interface's shaders, the runs they draw and the upload of their vertices.
#include "platform/render/backends/GlUiRenderer.hpp"

#include <cstdint>
#include <string>

#include "platform/ui/UiDrawList.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/backends/FontFinder.hpp"

namespace rd {

namespace {

// Each variant passes on only what its fragment shader reads: with a software rasteriser
// every varying costs each triangle's set-up and each pixel's interpolation.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aClip;
layout(location = 5) in vec4 aFill;
layout(location = 6) in vec2 aShadowUv;
layout(location = 7) in vec4 aShadowColor;
layout(location = 8) in vec4 aBox;
uniform vec2 uScreen;
out vec4 vColor;
#ifdef RD_TEXTURED
out vec2 vUv;
#endif
#ifdef RD_FILL
out vec2 vLocal;
flat out vec4 vFill;
#endif
#ifdef RD_CLIP
flat out vec4 vClip;
#endif
#ifdef RD_SHADOW
out vec2 vShadowUv;
flat out vec4 vShadowColor;
flat out vec4 vBox;
#endif
void main() {
    vColor = aColor;
#ifdef RD_TEXTURED
    vUv = aUv;
#endif
#ifdef RD_FILL
    vLocal = aLocal;
    vFill = aFill;
#endif
#ifdef RD_CLIP
    vClip = aClip;
#endif
#ifdef RD_SHADOW
    vShadowUv = aShadowUv;
    vShadowColor = aShadowColor;
    vBox = aBox;
#endif
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vFill: method (0 none, 1 horizontal, 2 vertical, 3 radial), amount, origin, clockwise.
// llvmpipe runs both sides of every branch, so whatever a variant holds costs each of its
// pixels: the clip test and the fill maths (atan) only where an item needs them, and no
// texture read for shapes, which would only read the atlas's white corner.
constexpr const char* kFragment = R"(
uniform sampler2D uAtlas;
in vec4 vColor;
#ifdef RD_TEXTURED
in vec2 vUv;
#endif
#ifdef RD_FILL
in vec2 vLocal;
flat in vec4 vFill;
#endif
#ifdef RD_CLIP
flat in vec4 vClip;
#endif
#ifdef RD_SHADOW
in vec2 vShadowUv;
flat in vec4 vShadowColor;
flat in vec4 vBox;
#endif
out vec4 fragColor;
#ifdef RD_FILL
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
#ifdef RD_SHADOW
// The atlas's coverage at uv inside the glyph's cell; none outside, where other glyphs lie.
float Ink(vec2 uv) {
    vec2 inside = step(vBox.xy, uv) * step(uv, vBox.zw);
    return texture(uAtlas, uv).r * inside.x * inside.y;
}
#endif
void main() {
#ifdef RD_CLIP
    vec2 p = gl_FragCoord.xy;
    if (p.x < vClip.x || p.y < vClip.y || p.x > vClip.z || p.y > vClip.w) discard;
#endif
#ifdef RD_FILL
    if (!Shown()) discard;
#endif
#if defined(RD_SHADOW)
    // The letter over its shadow, as two passes would blend them over what lies beneath.
    float text = vColor.a * Ink(vUv);
    float shade = vShadowColor.a * Ink(vShadowUv) * (1.0 - text);
    float alpha = text + shade;
    fragColor = vec4((vColor.rgb * text + vShadowColor.rgb * shade) / max(alpha, 1e-6), alpha);
#elif defined(RD_TEXTURED)
    fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
#else
    fragColor = vColor;
#endif
}
)";

// With a buffer bound to GL_ARRAY_BUFFER, GL reads the pointer argument of VertexAttribPointer as
// a byte offset into that buffer, so the number is carried in a pointer type and never
// dereferenced.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

// The comparisons are strict, so boxes that merely share an edge do not count: x ranges 0 to 10
// and 10 to 20 do not overlap. Neighbours laid edge to edge can therefore still be drawn out of
// list order by Batch.
bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

}  // namespace

// The names stay 0 if Init never got as far as creating them. Deleting needs the GL context they
// were made in to be current still.
GlUiRenderer::~GlUiRenderer() {
    if (buffer_) gl::DeleteBuffers(1, &buffer_);
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
}

// Compiles the program for one combination of feature bits, at most once: a program that is ready
// is kept, so callers may ask again at no cost. The variant is both the bit set and the index into
// programs_.
bool GlUiRenderer::BuildVariant(int variant) {
    if (programs_[variant].ready()) return true;
    const struct {
        int bit;
        const char* define;
        const char* name;
    } features[] = {{kTextured, "RD_TEXTURED", "text"},
                    {kFill, "RD_FILL", "filled"},
                    {kClip, "RD_CLIP", "clipped"},
                    {kShadow, "RD_SHADOW", "shadowed"}};
    // Each set bit adds one define and puts its word in front of the name. kTextured | kShadow
    // gives the defines RD_TEXTURED and RD_SHADOW and the name "shadowed text interface".
    std::string defines;
    std::string name = "interface";
    for (const auto& feature : features) {
        if (!(variant & feature.bit)) continue;
        defines += std::string("#define ") + feature.define + "\n";
        name = std::string(feature.name) + " " + name;
    }
    // The defines go in front of both sources, because the #ifdef blocks must agree on which
    // varyings the two stages share.
    return programs_[variant].Build(name, defines + kVertex, defines + kFragment);
}

// Builds the variants without the clip test, then the atlas and the vertex layout. A shader that
// fails ends it with false before any buffer exists; an atlas that fails is only noted in
// textReady_, and Init still succeeds.
bool GlUiRenderer::Init() {
    for (int variant : {0, kFill, kTextured, kTextured | kShadow}) {
        if (!BuildVariant(variant)) return false;
    }
    std::string font = UiSystem::ActiveFont().fontPath();
    if (font.empty()) font = FontFinder::FindDejaVuSans();
    textReady_ = atlas_.Init(font);
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &buffer_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
    // The position in this table is the attribute's location, so the order must match the
    // layout(location = n) lines of kVertex, and each size the vector declared there.
    const struct {
        GLint size;
        std::size_t offset;
    } attributes[] = {{2, offsetof(Vertex, position)}, {2, offsetof(Vertex, uv)},
                      {4, offsetof(Vertex, color)},    {2, offsetof(Vertex, local)},
                      {4, offsetof(Vertex, clip)},     {4, offsetof(Vertex, fill)},
                      {2, offsetof(Vertex, shadowUv)}, {4, offsetof(Vertex, shadowColor)},
                      {4, offsetof(Vertex, box)}};
    // Each pointer call records the buffer bound at that moment in the bound vertex array, which
    // is why both are bound first. Draw then needs only the vertex array to get the whole layout
    // back.
    for (GLuint i = 0; i < std::size(attributes); ++i) {
        gl::EnableVertexAttribArray(i);
        gl::VertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                Offset(attributes[i].offset));
    }
    gl::BindVertexArray(0);
    return true;
}

// The clipping variants are built the first time the mode is turned on. If one fails the mode
// stays as it was; turning it off cannot fail.
bool GlUiRenderer::SetReferenceDrawing(bool on) {
    if (on && (!BuildVariant(kClip | kFill) || !BuildVariant(kClip | kTextured))) return false;
    reference_ = on;
    return true;
}

// Files the vertices in item_ under a run of the given variant. The empty check also guards the
// reads of item_[0] that start the bounding box.
void GlUiRenderer::Batch(int variant) {
    if (item_.empty()) return;
    Rect box = Rect::MinMax(item_[0].position[0], item_[0].position[1], item_[0].position[0],
                            item_[0].position[1]);
    for (const Vertex& v : item_) {
        box =
            Rect::MinMax(std::min(box.xMin(), v.position[0]), std::min(box.yMin(), v.position[1]),
                         std::max(box.xMax(), v.position[0]), std::max(box.yMax(), v.position[1]));
    }
    // Later runs are drawn after earlier ones: the item may join an earlier run of its own
    // program only if no item of a run in between lies under it.
    std::size_t target = runCount_;
    // Walks back from the newest run. With runs of shapes then text, a new shape clear of all the
    // text joins the first run; if it touches one text box the walk stops and target stays
    // runCount_, meaning a new run. The variant is tested before the boxes since joining appends
    // at the run's end, after whatever it may overlap there.
    for (std::size_t r = runCount_; r-- > 0 && !reference_;) {
        if (runs_[r].variant == variant) {
            target = r;
            break;
        }
        bool covered = false;
        for (const Rect& other : runs_[r].boxes)
            covered = covered || Overlap(box, other);
        if (covered) break;
    }
    // Reference drawing skips the walk and joins only the newest run, so the items keep exactly
    // the order they came in.
    if (reference_ && runCount_ > 0 && runs_[runCount_ - 1].variant == variant)
        target = runCount_ - 1;
    if (target == runCount_) {
        // Entries of runs_ past runCount_ are left from earlier frames. They are reused and
        // cleared rather than freed, so their vectors keep their capacity.
        if (runs_.size() == runCount_) runs_.emplace_back();
        Run& run = runs_[runCount_++];
        run.variant = variant;
        run.vertices.clear();
        run.boxes.clear();
    }
    Run& run = runs_[target];
    run.vertices.insert(run.vertices.end(), item_.begin(), item_.end());
    run.boxes.push_back(box);
}

// Sorts the items into runs, uploads all runs as one buffer, then makes one draw call per run.
// Depth testing and face culling are left off on return.
void GlUiRenderer::Draw(const UiDrawList& list, int screenWidth, int screenHeight) {
    drawCalls_ = 0;
    if (list.items.empty() || screenWidth <= 0 || screenHeight <= 0) return;
    runCount_ = 0;
    for (const UiDrawItem& item : list.items) {
        // An item with a transparent face is still drawn if its shadow shows.
        if ((item.color.a <= 0 && item.shadowColor.a <= 0) || item.clip.empty()) continue;
        Append(item);
    }
    upload_.clear();
    for (std::size_t r = 0; r < runCount_; ++r)
        upload_.insert(upload_.end(), runs_[r].vertices.begin(), runs_[r].vertices.end());
    if (upload_.empty()) return;
    gl::Viewport(0, 0, screenWidth, screenHeight);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    // Alpha has its own source factor so that coverage builds up in the target: 0.5 over 0.5 gives
    // 0.5 + 0.5 × 0.5 = 0.75, where GL_SRC_ALPHA would give 0.5.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Uniforms belong to a program, so each built variant gets its own copy, and must be in use
    // while they are set.
    for (GlProgram& program : programs_) {
        if (!program.ready()) continue;
        program.Use();
        program.Set("uScreen", static_cast<float>(screenWidth), static_cast<float>(screenHeight));
        program.Set("uAtlas", 0);
    }
    atlas_.Bind();
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(Vertex)),
                   upload_.data(), GL_STREAM_DRAW);
    // The runs lie in the buffer in the order they are drawn, so a running sum finds each one:
    // runs of 6, 12 and 6 vertices start at 0, 6 and 18.
    GLint first = 0;
    for (std::size_t r = 0; r < runCount_; ++r) {
        const auto count = static_cast<GLsizei>(runs_[r].vertices.size());
        programs_[runs_[r].variant].Use();
        gl::DrawArrays(GL_TRIANGLES, first, count);
        first += count;
        ++drawCalls_;
    }
    gl::BindVertexArray(0);
    gl::Disable(GL_BLEND);
}

}  // namespace rd
