// GlSceneRenderer: buffers, passes and draw calls of the 3-D view.
#include "platform/render/backends/GlSceneRenderer.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/math/Mathf.hpp"
#include "platform/render/PrimitiveMesh.hpp"
#include "platform/render/SurfaceTextures.hpp"
#include "platform/render/backends/SceneShaders.hpp"

namespace rd {

namespace {

// Turns a gathered frame into GL calls, one camera at a time. Init builds the shaders and uploads
// each primitive mesh once, and must succeed before Draw. For a camera, DrawView sets viewport and
// scissor, clears, then packs the visible instances into one buffer and draws solid parts, sky,
// shadows and see-through parts in that order. Meshes go through DrawBatch, which cuts long
// batches into pieces and flushes between them, counting vertices across the whole frame.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

// The camera's rotation alone, so the sky stays at infinity however far the camera moves.
Matrix4x4 RotationOnly(Matrix4x4 view) {
    // These three hold the translation. The matrix was passed by value, so the caller's view keeps
    // its own.
    view.m[12] = view.m[13] = view.m[14] = 0;
    return view;
}

// A mesh's triangle list as its distinct corners and three indices per triangle: the vertex
// stage then runs once per corner instead of once per use (24 times for a box, not 36).
struct IndexedMesh {
    std::vector<MeshVertex> vertices;
    // Sixteen bits, matching GL_UNSIGNED_SHORT in DrawInstances, so a mesh can have at most 65536
    // distinct corners.
    std::vector<std::uint16_t> indices;
};

// Corners count as one only when position and normal both match: a box's 8 positions carry 3
// normals each, which gives 24 vertices. Each corner is looked up by a linear search, a cost paid
// once per mesh because only Init calls this.
IndexedMesh Indexed(const std::vector<MeshVertex>& triangles) {
    IndexedMesh mesh;
    mesh.indices.reserve(triangles.size());
    for (const MeshVertex& v : triangles) {
        const auto same = [&v](const MeshVertex& u) {
            return u.position == v.position && u.normal == v.normal;
        };
        auto found = std::find_if(mesh.vertices.begin(), mesh.vertices.end(), same);
        if (found == mesh.vertices.end()) {
            mesh.vertices.push_back(v);
            // push_back may move the storage and invalidate the old iterator, so it is taken
            // afresh before the index is computed from it.
            found = mesh.vertices.end() - 1;
        }
        mesh.indices.push_back(static_cast<std::uint16_t>(found - mesh.vertices.begin()));
    }
    return mesh;
}

// Inverse of projection × rotation: the projection's inverse is simple, the rotation's is its
// transpose.
Matrix4x4 InverseSkyMatrix(const Matrix4x4& projection, const Matrix4x4& rotation) {
    // Holds for a centred perspective projection whose clip w equals view z, that is with 1 at (3,
    // 2) and zeros outside the diagonal and (2, 3). Then z comes straight from clip w, and w is
    // (clip z - P22 · z) / P23, which are the entries filled in below. The three divisors must not
    // be zero.
    Matrix4x4 inverseProjection;
    inverseProjection.m = {};
    inverseProjection.at(0, 0) = 1 / projection(0, 0);
    inverseProjection.at(1, 1) = 1 / projection(1, 1);
    inverseProjection.at(2, 3) = 1;
    inverseProjection.at(3, 2) = 1 / projection(2, 3);
    inverseProjection.at(3, 3) = -projection(2, 2) / projection(2, 3);
    Matrix4x4 transposed;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            transposed.at(r, c) = rotation(c, r);
    }
    // Inverting a product reverses its order: first undo the projection, then the rotation.
    return transposed * inverseProjection;
}

// The lowest point, in normalised device units, where the horizon crosses the left or the right
// edge of the view: no pixel below it looks above the horizon, so the sky is the clear colour
// there. -1 when the horizon does not run across the view (looking straight up or down).
float HorizonNdc(const Matrix4x4& inverseSky) {
    // Height of the view direction through a screen point, taken on the far plane: positive above
    // the horizon, zero on it.
    const auto up = [&](float x, float y) { return inverseSky.MultiplyPoint({x, y, 1}).y; };
    // On the far plane the direction is linear across the screen: up = a + b·x + c·y.
    const float c = (up(0, 1) - up(0, -1)) / 2;
    // Also taken when the camera is upside down, where up falls towards the top of the screen. The
    // answer -1 makes DrawSky cover the whole viewport.
    if (c <= 1e-6f) return -1;
    // Solves up = 0 along the left edge, starting from the bottom corner. For a level camera the
    // corner has up = -c, so the crossing is -1 + 1 = 0, the middle of the screen.
    const float left = -1 - up(-1, -1) / c;
    const float right = -1 - up(1, -1) / c;
    // With a rolled camera the two crossings differ, and the lower one keeps all of the sky.
    // Clamped to 1 the horizon lies above the view and no sky is drawn; clamped to -1 the sky
    // fills it.
    return Mathf::Clamp(Mathf::Min(left, right), -1.0f, 1.0f);
}

Color SunColour(const RenderFrame& frame) {
    return frame.sun.present ? frame.sun.color : Color::black();
}

// A ground patch's outline in its square's units (±1 across): the square with its corners cut
// off along |x| + |y| = cut, six triangles. The shadow's rounded corners and the light's round
// pool are transparent there, and a pixel left out is one neither blended nor shaded.
void AddOctagon(std::vector<float>& out, float cut) {
    const float e = cut - 1;
    const float outline[8][2] = {{1, -e}, {1, e},   {e, 1},   {-e, 1},
                                 {-1, e}, {-1, -e}, {-e, -1}, {e, -1}};
    for (int i = 1; i + 1 < 8; ++i) {
        for (int corner : {0, i, i + 1}) {
            out.push_back(outline[corner][0]);
            out.push_back(outline[corner][1]);
        }
    }
}

// The shadows' outline, the lights', then the whole square (the plain way). A shadow's corner is a
// quarter circle of radius 0.75 round (0.55, 0.55) in units 1.3 times the square's (see
// kShadowFragment): the cut touches it at 1.665. A pool of light fades out at 1.302 of those units
// from its centre: its cut, at 1.417, keeps the whole circle.
std::vector<float> PatchCorners() {
    std::vector<float> corners;
    AddOctagon(corners, 1.665f);
    AddOctagon(corners, 1.417f);
    corners.insert(corners.end(), {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1});
    return corners;
}

}  // namespace

// Needs the GL context to be current still. The shader programs are members and go after this body
// has run.
GlSceneRenderer::~GlSceneRenderer() {
    // This is the first name Init generates, so while it is zero none of the others exist either.
    if (instanceBuffer_ == 0) return;  // never initialised: no context to free anything in
    gl::DeleteVertexArrays(static_cast<GLsizei>(meshVaos_.size()), meshVaos_.data());
    gl::DeleteBuffers(static_cast<GLsizei>(meshBuffers_.size()), meshBuffers_.data());
    gl::DeleteBuffers(static_cast<GLsizei>(meshIndexBuffers_.size()), meshIndexBuffers_.data());
    const GLuint buffers[] = {instanceBuffer_, shadowCornerBuffer_, shadowInstanceBuffer_};
    gl::DeleteBuffers(3, buffers);
    const GLuint vaos[] = {emptyVao_, shadowVao_};
    gl::DeleteVertexArrays(2, vaos);
}

bool GlSceneRenderer::Init() {
    for (std::size_t tinted = 0; tinted < programs_.size(); ++tinted) {
        const std::string tint = tinted ? "#define RD_TINT\n" : "";
        const std::string name = tinted ? "tinted " : "";
        const std::string solid = tint + "#define RD_SOLID\n";
        const std::string textured = solid + "#define RD_TEXTURED\n";
        Programs& p = programs_[tinted];
        if (!p.solid.Build(name + "solid mesh", solid + shaders::kMeshVertex,
                           solid + shaders::kMeshFragment) ||
            !p.textured.Build(name + "painted mesh", textured + shaders::kMeshVertex,
                              textured + shaders::kMeshFragment) ||
            !p.mesh.Build(name + "see-through mesh", tint + shaders::kMeshVertex,
                          tint + shaders::kMeshFragment) ||
            !p.sky.Build(name + "sky", shaders::kSkyVertex, tint + shaders::kSkyFragment) ||
            !p.shadow.Build(name + "shadow", shaders::kShadowVertex,
                            tint + shaders::kShadowFragment) ||
            !p.light.Build(name + "pool of light", shaders::kShadowVertex,
                           tint + "#define RD_LIGHT\n" + shaders::kShadowFragment)) {
            return false;
        }
    }
    gl::GenBuffers(1, &instanceBuffer_);
    gl::GenVertexArrays(static_cast<GLsizei>(meshVaos_.size()), meshVaos_.data());
    gl::GenBuffers(static_cast<GLsizei>(meshBuffers_.size()), meshBuffers_.data());
    gl::GenBuffers(static_cast<GLsizei>(meshIndexBuffers_.size()), meshIndexBuffers_.data());
    for (std::size_t i = 0; i < kMeshCount; ++i) {
        const auto type = static_cast<PrimitiveType>(i % kPrimitiveCount);
        const IndexedMesh mesh =
            Indexed(i < kPrimitiveCount ? PrimitiveMesh::Get(type).vertices
                                        : PrimitiveMesh::GetCoarse(type).vertices);
        meshIndexCounts_[i] = static_cast<GLsizei>(mesh.indices.size());
        gl::BindVertexArray(meshVaos_[i]);
        gl::BindBuffer(GL_ARRAY_BUFFER, meshBuffers_[i]);
        gl::BufferData(GL_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                       mesh.vertices.data(), GL_STATIC_DRAW);
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIndexBuffers_[i]);  // kept by the VAO
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                       mesh.indices.data(), GL_STATIC_DRAW);
        gl::EnableVertexAttribArray(0);
        gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(0));
        gl::EnableVertexAttribArray(1);
        gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                Offset(sizeof(Vector3)));
        for (GLuint a = 2; a <= 7; ++a) {
            gl::EnableVertexAttribArray(a);
            gl::VertexAttribDivisor(a, 1);
        }
    }

    gl::GenVertexArrays(1, &emptyVao_);
    gl::GenVertexArrays(1, &shadowVao_);
    gl::GenBuffers(1, &shadowCornerBuffer_);
    gl::GenBuffers(1, &shadowInstanceBuffer_);
    gl::BindVertexArray(shadowVao_);
    const std::vector<float> corners = PatchCorners();
    gl::BindBuffer(GL_ARRAY_BUFFER, shadowCornerBuffer_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)),
                   corners.data(), GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), Offset(0));
    gl::BindBuffer(GL_ARRAY_BUFFER, shadowInstanceBuffer_);
    for (GLuint a = 1; a <= 3; ++a) {
        gl::EnableVertexAttribArray(a);
        gl::VertexAttribDivisor(a, 1);
        gl::VertexAttribPointer(a, a == 3 ? 3 : 4, GL_FLOAT, GL_FALSE, sizeof(ShadowData),
                                Offset((a - 1) * 4 * sizeof(float)));
    }
    gl::BindVertexArray(0);
    return true;
}

void GlSceneRenderer::Draw(const RenderFrame& frame, float pixelScale) {
    surfaces_.Update();
    tinted_ = frame.tint.amount > 0 ? 1 : 0;
    pixelScale_ = pixelScale;
    drawCalls_ = 0;
    verticesSinceFlush_ = 0;
    gl::Enable(GL_SCISSOR_TEST);
    for (const CameraView& view : frame.cameras)
        DrawView(frame, view);
    gl::Disable(GL_SCISSOR_TEST);
    gl::BindVertexArray(0);
}

GlSceneRenderer::Pixels GlSceneRenderer::ViewportPixels(const CameraView& view) const {
    const float s = pixelScale_;
    return {static_cast<GLint>(view.viewport.x * s), static_cast<GLint>(view.viewport.y * s),
            static_cast<GLsizei>(view.viewport.width * s + 0.5f),
            static_cast<GLsizei>(view.viewport.height * s + 0.5f)};
}

void GlSceneRenderer::DrawView(const RenderFrame& frame, const CameraView& view) {
    const auto [x, y, w, h] = ViewportPixels(view);
    if (w <= 0 || h <= 0) return;
    gl::Viewport(x, y, w, h);
    gl::Scissor(x, y, w, h);
    Clear(frame, view);
    DrawMeshes(frame, view);
}

void GlSceneRenderer::Clear(const RenderFrame& frame, const CameraView& view) {
    gl::DepthMask(GL_TRUE);
    switch (view.clearFlags) {
        case CameraClearFlags::SolidColor:
        case CameraClearFlags::Skybox: {
            // The sky is drawn only above the horizon; below it the horizon's colour shows.
            const Color c = frame.tint.Apply(view.clearFlags == CameraClearFlags::Skybox
                                                 ? frame.settings.skyHorizonColor
                                                 : view.background);
            gl::ClearColor(c.r, c.g, c.b, 1);
            gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            gl::Clear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
}

// Drawn after the solid parts at the far plane, so only the pixels they left free are shaded,
// and only in the band above the horizon: every pixel the sky covers costs a depth test, and
// below the horizon the sky is the clear colour anyway.
void GlSceneRenderer::DrawSky(const RenderFrame& frame, const CameraView& view) {
    Programs& p = programs_[tinted_];
    const Matrix4x4 inverse = InverseSkyMatrix(view.projection, RotationOnly(view.view));
    const auto [x, y, w, h] = ViewportPixels(view);
    const auto below = static_cast<GLint>((HorizonNdc(inverse) + 1) / 2 * static_cast<float>(h));
    if (below >= h) return;
    gl::Scissor(x, y + below, w, h - below);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_BLEND);
    p.sky.Use();
    p.sky.Set("uInverseViewProjection", inverse);
    p.sky.Set("uTop", frame.settings.skyTopColor);
    p.sky.Set("uHorizon", frame.settings.skyHorizonColor);
    p.sky.Set("uSunDirection", frame.sun.direction);
    p.sky.Set("uSunColor", SunColour(frame));
    SetTint(p.sky, frame);
    gl::BindVertexArray(emptyVao_);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    gl::DepthMask(GL_TRUE);
    gl::Scissor(x, y, w, h);
}

void GlSceneRenderer::SetTint(GlProgram& program, const RenderFrame& frame) {
    if (!tinted_) return;
    const Color add = frame.tint.add();
    program.Set("uTint", add.r, add.g, add.b, frame.tint.keep());
}

void GlSceneRenderer::SetFog(GlProgram& program, const RenderFrame& frame, const CameraView& view) {
    SetTint(program, frame);
    const RenderSettings& s = frame.settings;
    const float mode = !s.fog ? 0.0f : (s.fogMode == FogMode::Linear ? 1.0f : 2.0f);
    program.Set("uCameraPos", view.position);
    program.Set("uFogColor", s.fogColor);
    program.Set("uFog", s.fogStartDistance, s.fogEndDistance, s.fogDensity, mode);
}

void GlSceneRenderer::DrawBatch(PrimitiveType mesh, bool coarse, std::size_t first,
                                std::size_t count) {
    if (count == 0) return;
    const auto index = static_cast<std::size_t>(mesh) + (coarse ? kPrimitiveCount : 0);
    gl::BindVertexArray(meshVaos_[index]);
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto vertices = static_cast<std::size_t>(meshIndexCounts_[index]);
    while (count > 0) {
        // As many instances as the vertex budget left before the next hand-over allows.
        const std::size_t room =
            (kVerticesPerFlush - verticesSinceFlush_ + vertices - 1) / vertices;
        const std::size_t n = std::min(count, std::max<std::size_t>(room, 1));
        DrawInstances(index, first, n);
        first += n;
        count -= n;
        verticesSinceFlush_ += n * vertices;
        if (verticesSinceFlush_ >= kVerticesPerFlush) {
            gl::Flush();
            verticesSinceFlush_ = 0;
        }
    }
}

void GlSceneRenderer::DrawInstances(std::size_t mesh, std::size_t first, std::size_t count) {
    const std::size_t base = first * sizeof(Instance);
    for (GLuint row = 0; row < 3; ++row) {
        gl::VertexAttribPointer(2 + row, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                Offset(base + row * 4 * sizeof(float)));
    }
    gl::VertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            Offset(base + offsetof(Instance, color)));
    gl::VertexAttribPointer(6, 1, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            Offset(base + offsetof(Instance, emissive)));
    gl::VertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            Offset(base + offsetof(Instance, surface)));
    gl::DrawElementsInstanced(GL_TRIANGLES, meshIndexCounts_[mesh], GL_UNSIGNED_SHORT, nullptr,
                              static_cast<GLsizei>(count));
    ++drawCalls_;
}

void GlSceneRenderer::AppendInstance(const DrawInstance& d, float reach) {
    Instance& out = instances_.emplace_back();
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c)
            out.rows[r * 4 + c] = d.model(r, c);
    }
    out.color[0] = d.color.r;
    out.color[1] = d.color.g;
    out.color[2] = d.color.b;
    out.color[3] = d.color.a;
    out.emissive = d.emissive ? 1.0f : 0.0f;
    // Parts whose nearest point is far off wear their layer's blurred copy.
    const bool far = reach > SurfaceTextures::kFarDistance;
    out.surface[0] = static_cast<float>(d.surface.layer + (far && d.surface.layer > 0));
    out.surface[1] = d.surface.repeatU;
    out.surface[2] = d.surface.repeatV;
    out.surface[3] = d.surface.sidesOnly ? 1.0f : 0.0f;
}

// The band a part is drawn in (its nearest point's distance), and whether it is few enough
// pixels across for the coarse mesh.
std::size_t GlSceneRenderer::Slot(const DrawInstance& d, const CameraView& view,
                                  float pixelsPerUnit, float& reach) {
    // pixelsPerUnit 0: the plain way, one band and the full meshes.
    const float distance = (d.model.translation() - view.position).magnitude();
    reach = distance - d.model.maxScale() * 0.5f;
    std::size_t band = 0;
    while (pixelsPerUnit > 0 && band < kBandEdges.size() && reach > kBandEdges[band])
        ++band;
    bool coarse = false;
    if (pixelsPerUnit > 0 && PrimitiveMesh::HasCoarse(d.mesh) && distance > 0) {
        // Round about its y axis: the width across that axis is what shows its sides.
        const auto across = [&d](int c) {
            return Vector3{d.model(0, c), d.model(1, c), d.model(2, c)}.magnitude();
        };
        const float width = Mathf::Max(across(0), across(2));
        coarse = width * pixelsPerUnit / distance < kCoarsePixels;
    }
    return band * 2 + (coarse ? 1 : 0);
}

void GlSceneRenderer::AppendList(const RenderFrame& frame, const CameraView& view,
                                 const std::vector<std::uint32_t>& list, float pixelsPerUnit,
                                 Ranges& ranges) {
    slots_.clear();
    reaches_.clear();
    for (std::uint32_t index : list) {
        float reach = 0;
        slots_.push_back(Slot(frame.instances[index], view, pixelsPerUnit, reach));
        reaches_.push_back(reach);
    }
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        ranges[slot].first = instances_.size();
        for (std::size_t k = 0; k < list.size(); ++k) {
            if (slots_[k] == slot) AppendInstance(frame.instances[list[k]], reaches_[k]);
        }
        ranges[slot].count = instances_.size() - ranges[slot].first;
    }
}

void GlSceneRenderer::DrawRanges(PrimitiveType mesh, const Ranges& ranges, std::size_t band) {
    for (std::size_t coarse = 0; coarse < 2; ++coarse) {
        const Range& r = ranges[band * 2 + coarse];
        DrawBatch(mesh, coarse != 0, r.first, r.count);
    }
}

void GlSceneRenderer::DrawMeshes(const RenderFrame& frame, const CameraView& view) {
    Programs& p = programs_[tinted_];
    instances_.clear();
    // How many pixels tall one unit is at one unit's distance.
    const float pixelsPerUnit =
        frame.shortcuts
            ? view.projection(1, 1) * static_cast<float>(ViewportPixels(view).height) / 2
            : 0.0f;
    std::array<Ranges, kPrimitiveCount> opaque{};
    std::array<Ranges, kPrimitiveCount> textured{};
    std::array<Ranges, kPrimitiveCount> backdrop{};
    for (std::size_t m = 0; m < kPrimitiveCount; ++m) {
        AppendList(frame, view, view.opaque[m], pixelsPerUnit, opaque[m]);
        AppendList(frame, view, view.textured[m], pixelsPerUnit, textured[m]);
        AppendList(frame, view, view.backdrop[m], pixelsPerUnit, backdrop[m]);
    }
    const std::size_t transparentFirst = instances_.size();
    for (std::uint32_t index : view.transparent) {
        const DrawInstance& d = frame.instances[index];
        AppendInstance(
            d, (d.model.translation() - view.position).magnitude() - d.model.maxScale() * 0.5f);
    }
    // Without the layers uploaded (none painted yet) painted parts are drawn plain.
    const bool painted = surfaces_.texture() != 0;

    for (GlProgram* program : {&p.mesh, &p.solid, &p.textured}) {
        program->Use();
        program->Set("uViewProjection", view.projection * view.view);
        SetFog(*program, frame, view);
        program->Set("uSunDirection", frame.sun.direction);
        program->Set("uSunColor", SunColour(frame));
        program->Set("uAmbient", frame.settings.ambientLight);
    }
    p.textured.Use();
    p.textured.Set("uSurfaces", 1);
    p.textured.Set("uGlow", frame.settings.surfaceGlow);
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                   instances_.data(), GL_STREAM_DRAW);
    if (painted) {
        gl::ActiveTexture(GL_TEXTURE1);
        gl::BindTexture(GL_TEXTURE_2D_ARRAY, surfaces_.texture());
        gl::ActiveTexture(GL_TEXTURE0);
    }

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::FrontFace(GL_CW);  // see PrimitiveMesh: right-handed winding in a left-handed world
    // Band by band from the camera, every kind of part in each: a near wall of either program
    // fills the depth buffer before anything behind it is shaded.
    for (std::size_t band = 0; band < kBands; ++band) {
        p.solid.Use();
        for (std::size_t m = 0; m < kPrimitiveCount; ++m) {
            DrawRanges(static_cast<PrimitiveType>(m), opaque[m], band);
            if (!painted) DrawRanges(static_cast<PrimitiveType>(m), textured[m], band);
        }
        if (!painted) continue;
        p.textured.Use();
        for (std::size_t m = 0; m < kPrimitiveCount; ++m)
            DrawRanges(static_cast<PrimitiveType>(m), textured[m], band);
    }
    p.solid.Use();
    for (std::size_t band = 0; band < kBands; ++band) {
        for (std::size_t m = 0; m < kPrimitiveCount; ++m)
            DrawRanges(static_cast<PrimitiveType>(m), backdrop[m], band);
    }
    gl::Disable(GL_CULL_FACE);  // flat quads and planes may be seen from behind
    if (view.clearFlags == CameraClearFlags::Skybox) DrawSky(frame, view);

    DrawShadows(frame, view);

    if (!view.transparent.empty()) {
        p.mesh.Use();
        gl::Enable(GL_BLEND);
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl::DepthMask(GL_FALSE);
        // Runs of one mesh in far-to-near order, each one instanced call.
        std::size_t runStart = 0;
        for (std::size_t i = 1; i <= view.transparent.size(); ++i) {
            const PrimitiveType mesh = frame.instances[view.transparent[runStart]].mesh;
            if (i < view.transparent.size() && frame.instances[view.transparent[i]].mesh == mesh)
                continue;
            DrawBatch(mesh, false, transparentFirst + runStart, i - runStart);
            runStart = i;
        }
        gl::DepthMask(GL_TRUE);
        gl::Disable(GL_BLEND);
    }
}

void GlSceneRenderer::DrawShadows(const RenderFrame& frame, const CameraView& view) {
    DrawGroundPatches(frame, view, view.shadows, false);
    DrawGroundPatches(frame, view, view.lights, true);
}

void GlSceneRenderer::DrawGroundPatches(const RenderFrame& frame, const CameraView& view,
                                        const std::vector<std::uint32_t>& patches, bool light) {
    if (patches.empty()) return;
    shadowData_.clear();
    for (std::uint32_t index : patches) {
        const ShadowInstance& s = frame.shadows[index];
        shadowData_.push_back({{s.centre.x, s.centre.y, s.centre.z, s.opacity},
                               {s.size.x, s.size.y, s.heading.x, s.heading.y},
                               {s.light.r, s.light.g, s.light.b}});
    }
    Programs& p = programs_[tinted_];
    GlProgram& program = light ? p.light : p.shadow;
    program.Use();
    program.Set("uViewProjection", view.projection * view.view);
    SetFog(program, frame, view);
    gl::BindVertexArray(shadowVao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, shadowInstanceBuffer_);
    gl::BufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(shadowData_.size() * sizeof(ShadowData)),
                   shadowData_.data(), GL_STREAM_DRAW);
    gl::Enable(GL_BLEND);
    if (light) {
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    }
    gl::DepthMask(GL_FALSE);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    gl::PolygonOffset(-1, -2);
    const auto instances = static_cast<GLsizei>(shadowData_.size());
    if (frame.shortcuts) {
        gl::DrawArraysInstanced(GL_TRIANGLES, light ? kPatchCorners : 0, kPatchCorners, instances);
    } else {
        gl::DrawArraysInstanced(GL_TRIANGLES, 2 * kPatchCorners, 6, instances);
    }
    ++drawCalls_;
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
}

}  // namespace rd
