// GlSceneRenderer: draws the cameras of a gathered frame: sky, instanced meshes, blob shadows.
#pragma once

#include <array>
#include <vector>

#include "platform/render/RenderFrame.hpp"
#include "platform/render/backends/GlApi.hpp"
#include "platform/render/backends/GlProgram.hpp"
#include "platform/render/backends/GlSurfaceLayers.hpp"

namespace rd {

// Made by the GL backend once the context exists; lives as long as the context. Every mesh is
// uploaded once; per camera, the visible instances go into one buffer and each mesh is drawn
// with one instanced call, so thousands of boxes cost a handful of draw calls.
class GlSceneRenderer {
  public:
    GlSceneRenderer() = default;
    ~GlSceneRenderer();
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

    bool Init();
    // pixelScale: the size of the picture drawn into, as a share of the window's (the
    // cameras' viewports are in the window's pixels).
    void Draw(const RenderFrame& frame, float pixelScale = 1);
    int lastDrawCalls() const { return drawCalls_; }

  private:
    struct Instance {
        float rows[12];
        float color[4];
        float emissive;
        float surface[4];  // layer from 1 (0: none), repeat across and up, sides only
    };
    struct ShadowData {
        float centreOpacity[4];
        float sizeHeading[4];
        float light[3];
    };

    struct Pixels {
        GLint x, y;
        GLsizei width, height;
    };
    Pixels ViewportPixels(const CameraView& view) const;
    void DrawView(const RenderFrame& frame, const CameraView& view);
    void Clear(const RenderFrame& frame, const CameraView& view);
    void DrawSky(const RenderFrame& frame, const CameraView& view);
    void DrawMeshes(const RenderFrame& frame, const CameraView& view);

    // Solid parts are drawn in distance bands from the camera, and in each band a round part
    // fewer than kCoarsePixels across takes its coarse mesh: slot = band × 2 + coarse.
    static constexpr std::array<float, 2> kBandEdges{30.0f, 90.0f};
    static constexpr std::size_t kBands = kBandEdges.size() + 1;
    static constexpr std::size_t kSlots = kBands * 2;
    static constexpr float kCoarsePixels = 24;
    struct Range {
        std::size_t first = 0;
        std::size_t count = 0;
    };
    using Ranges = std::array<Range, kSlots>;
    static std::size_t Slot(const DrawInstance& d, const CameraView& view, float pixelsPerUnit,
                            float& reach);
    void AppendInstance(const DrawInstance& d, float reach);
    // Appends one list's instances slot by slot, keeping their near-to-far order in each.
    void AppendList(const RenderFrame& frame, const CameraView& view,
                    const std::vector<std::uint32_t>& list, float pixelsPerUnit, Ranges& ranges);
    void DrawRanges(PrimitiveType mesh, const Ranges& ranges, std::size_t band);
    void DrawShadows(const RenderFrame& frame, const CameraView& view);
    // The ground patches of one list, shadows blended darker or pools of light added.
    void DrawGroundPatches(const RenderFrame& frame, const CameraView& view,
                           const std::vector<std::uint32_t>& patches, bool light);
    void SetTint(GlProgram& program, const RenderFrame& frame);
    // The fog, and the tint.
    void SetFog(GlProgram& program, const RenderFrame& frame, const CameraView& view);
    // Draws instances [first, first + count) of the instance buffer, handing the work to the
    // rasteriser every kVerticesPerFlush vertices.
    void DrawBatch(PrimitiveType mesh, bool coarse, std::size_t first, std::size_t count);
    void DrawInstances(std::size_t mesh, std::size_t first, std::size_t count);

    // A software rasteriser fills pixels only for what has been flushed to it; handing the
    // parts over in pieces lets its threads work on the near ones while this thread is still
    // sending the far ones, instead of all of them waiting for the swap.
    static constexpr std::size_t kVerticesPerFlush = 8192;
    static constexpr GLint kPatchCorners = 18;  // six triangles for a ground patch

    struct Programs {
        GlProgram solid;     // the solid parts
        GlProgram mesh;      // the see-through ones
        GlProgram textured;  // the solid parts that wear a painted layer
        GlProgram sky;
        GlProgram shadow;
        GlProgram light;  // pools of light: the shadows' shape, a rounder fade
    };
    // Plain, and with the frame's tint mixed into every pixel.
    std::array<Programs, 2> programs_;
    std::size_t tinted_ = 0;  // this frame's set
    // Each primitive's mesh, then its coarse one.
    static constexpr std::size_t kMeshCount = kPrimitiveCount * 2;
    std::array<GLuint, kMeshCount> meshVaos_{};
    std::array<GLuint, kMeshCount> meshBuffers_{};
    std::array<GLuint, kMeshCount> meshIndexBuffers_{};
    std::array<GLsizei, kMeshCount> meshIndexCounts_{};
    GLuint instanceBuffer_ = 0;
    GLuint emptyVao_ = 0;
    GLuint shadowVao_ = 0;
    GLuint shadowCornerBuffer_ = 0;
    GLuint shadowInstanceBuffer_ = 0;
    GlSurfaceLayers surfaces_;
    std::vector<Instance> instances_;
    std::vector<std::size_t> slots_;  // AppendList's working lists
    std::vector<float> reaches_;
    std::vector<ShadowData> shadowData_;
    int drawCalls_ = 0;
    float pixelScale_ = 1;
    std::size_t verticesSinceFlush_ = 0;
};

}  // namespace rd
