// GlUiRenderer: draws the interface's draw list over the 3-D view in one batched call.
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
// from the glyph atlas, and clipping and fill amounts are worked out per pixel, so the whole
// list is one vertex buffer; items that are neither clipped nor filled use a plainer shader and
// shapes one that reads no texture, one draw call per run of items sharing a shader.
class GlUiRenderer {
  public:
    GlUiRenderer() = default;
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    bool Init();
    void Draw(const UiDrawList& list, int screenWidth, int screenHeight);
    const GlyphAtlas& atlas() const { return atlas_; }

  private:
    struct Vertex {
        float position[2];
        float uv[2];
        float color[4];
        float local[2];
        float clip[4];
        float fill[4];
    };
    // The shader variants, by these bits: no clip or fill, and a read of the glyph atlas.
    static constexpr int kPlain = 1;
    static constexpr int kTextured = 2;
    static constexpr int kVariants = 4;
    // Consecutive items drawn with the same program.
    struct Run {
        std::size_t first;
        std::size_t count;
        int variant;
    };
    void AddText(const UiDrawItem& item);
    void Append(const UiDrawItem& item);
    // Whether the vertices from first on all lie within the clip rectangle.
    bool Inside(const Rect& clip, std::size_t first) const;

    std::array<GlProgram, kVariants> programs_;
    GlyphAtlas atlas_;
    bool textReady_ = false;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    std::vector<UiVertex> shapes_;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
};

}  // namespace rd
