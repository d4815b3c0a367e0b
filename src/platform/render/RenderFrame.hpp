// RenderFrame: everything one frame draws, gathered from the components as plain data.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/render/Camera.hpp"
#include "platform/render/Matrix4x4.hpp"
#include "platform/render/PrimitiveType.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/SurfaceTextures.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/Rect.hpp"

namespace rd {

struct DrawInstance {
    Matrix4x4 model;
    Color color;
    PrimitiveType mesh = PrimitiveType::Box;
    bool emissive = false;
    bool background = false;
    SurfaceMapping surface;
};

struct ShadowInstance {
    Vector3 centre;   // on the ground
    Vector2 size;     // x across, y along the heading
    Vector2 heading;  // unit vector of the object's forward on the ground (x, z)
    float opacity = 0.5f;
    Color light = Color::black();  // black: a shadow; otherwise a pool of light added
};

// One camera's view: what it sees, already culled and sorted.
struct CameraView {
    Matrix4x4 view;
    Matrix4x4 projection;
    Vector3 position;
    Rect viewport;  // pixels from the bottom-left corner
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color background;
    float farClip = 1000;
    // Indices into RenderFrame::instances: the solid ones by mesh from near to far, the
    // see-through ones from far to near.
    std::array<std::vector<std::uint32_t>, kPrimitiveCount> opaque;
    std::array<std::vector<std::uint32_t>, kPrimitiveCount> textured;  // solid, painted
    std::array<std::vector<std::uint32_t>, kPrimitiveCount> backdrop;  // solid, drawn last
    std::vector<std::uint32_t> transparent;
    std::vector<std::uint32_t> shadows;  // into RenderFrame::shadows
    std::vector<std::uint32_t> lights;   // into RenderFrame::shadows, the pools of light

    std::size_t visibleCount() const;
};

struct SunLight {
    bool present = false;
    Vector3 direction{0, -1, 0};   // the way the light travels
    Color color = Color::black();  // colour × intensity
};

struct RenderFrame {
    int width = 0;
    int height = 0;
    std::vector<DrawInstance> instances;
    std::vector<ShadowInstance> shadows;  // the shadows, then the pools of light
    std::vector<CameraView> cameras;      // in drawing order
    SunLight sun;
    RenderSettings settings;
    // Draws the solid parts band by band from the camera, far round parts with fewer sides and
    // the ground patches without their see-through corners:
    // the same picture for fewer pixels and triangles. Off, the plain order and meshes, which
    // the picture tests compare it with.
    bool shortcuts = true;

    // Reads every active camera, renderer, shadow and light; keeps the vectors' storage.
    void Gather(int screenWidth, int screenHeight);

  private:
    void SortNearToFar(std::vector<std::uint32_t>& list, Vector3 eye);

    // Working lists, kept from frame to frame so gathering allocates nothing once warm.
    std::vector<float> radii_;  // bounding radius of each instance
    std::vector<std::pair<float, std::uint32_t>> seeThrough_;
    std::vector<std::pair<float, std::uint32_t>> sortKeys_;
};

}  // namespace rd
