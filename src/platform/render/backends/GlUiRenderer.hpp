// GlUiRenderer: draws the interface's draw list over the 3-D view in a few batched calls.
#pragma once

#include <array>
#include <vector>

#include "platform/render/UiGeometry.hpp"
#include "platform/render/backends/GlApi.hpp"
#include "platform/render/backends/GlProgram.hpp"
#include "platform/render/backends/GlyphAtlas.hpp"

namespace rd {

struct UiDrawList;
struct UiDrawItem;

// Made by the GL backend with the context; sprites become triangles (UiGeometry), text comes
// from the glyph atlas. What each pixel costs is kept to what its item needs: clip rects and
// filling from a side cut the triangles on the CPU, only a radial fill is worked out per pixel,
// and a text's shadow is read from the atlas in the same pass as its letters. Items go into
// one run per shader wherever nothing drawn in between overlaps them, one draw call a run.
class GlUiRenderer {
  public:
    GlUiRenderer() = default;
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    bool Init();
    void Draw(const UiDrawList& list, int screenWidth, int screenHeight);
    const GlyphAtlas& atlas() const { return atlas_; }
    int lastDrawCalls() const { return drawCalls_; }

    // Draws every item the straightforward way instead: the clip and any fill tested on every
    // pixel, in list order, each text shadow as a second pass of the whole line under it. The
    // picture the faster drawing must keep; false when its shaders cannot be built.
    bool SetReferenceDrawing(bool on);

  private:
    struct Vertex {
        float position[2];
        float uv[2];
        float color[4];
        float local[2];
        float clip[4];
        float fill[4];
        float shadowUv[2];
        float shadowColor[4];
        float box[4];  // the glyph's cell in the atlas: the shadow reads nothing outside it
    };
    // The shader variants, by these bits: the atlas read, the fill maths, the clip test, the
    // shadow read.
    static constexpr int kTextured = 1;
    static constexpr int kFill = 2;
    static constexpr int kClip = 4;
    static constexpr int kShadow = 8;
    static constexpr int kVariants = 16;
    // Items drawn by one program in one call, and the screen boxes they cover.
    struct Run {
        int variant = 0;
        std::vector<Vertex> vertices;
        std::vector<Rect> boxes;
    };
    // A glyph or a solid piece of text: where its letter and its shadow go, its atlas cell.
    struct TextPiece {
        Rect text;
        Rect shadow;
        float u0, v0, u1, v1;
        bool solid;  // a side of a missing character's box: the atlas's white corner
    };

    bool BuildVariant(int variant);
    void Append(const UiDrawItem& item);
    void AddSprite(const UiDrawItem& item);
    void AddText(const UiDrawItem& item);
    void LayOutLine(const UiDrawItem& item);
    void AddQuad(const TextPiece& piece, const Rect& at, Color color, const UiDrawItem& item,
                 bool shadowed);
    // Puts the item's vertices into the run of its program that the fewest items would have
    // to jump to get there: the last one with nothing drawn after it under the item.
    void Batch(int variant);

    std::array<GlProgram, kVariants> programs_;
    GlyphAtlas atlas_;
    bool textReady_ = false;
    bool reference_ = false;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    int drawCalls_ = 0;
    std::vector<UiVertex> shapes_;
    std::vector<TextPiece> pieces_;
    std::vector<Vertex> item_;  // the item being added
    std::vector<Run> runs_;     // the first runCount_ are this frame's
    std::size_t runCount_ = 0;
    std::vector<Vertex> upload_;
};

}  // namespace rd
