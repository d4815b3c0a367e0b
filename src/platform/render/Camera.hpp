// Camera: a view of the 3-D scene from its object's pose into a rectangle of the screen.
#pragma once

#include <array>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/render/Matrix4x4.hpp"
#include "platform/render/Registry.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/Rect.hpp"

namespace rd {

enum class CameraClearFlags {
    Skybox,      // the sky gradient of RenderSettings
    SolidColor,  // backgroundColor
    Depth,       // keep the colours below (an overlay camera), clear depth only
    Nothing,
};

// Put on an object by the scene; the renderer reads it every frame after LateUpdate, so the
// pose includes whatever the game and the camera shake did to the transform this frame.
// Cameras draw in ascending depth, then creation order; each looks along its object's +z.
class Camera final : public Behaviour, public Registry<Camera> {
  public:
    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees) { fieldOfView_ = Mathf::Clamp(degrees, 1.0f, 179.0f); }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float distance) { near_ = Mathf::Max(distance, 0.01f); }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float distance) { far_ = Mathf::Max(distance, 0.02f); }
    // The part of the screen drawn into, in fractions of the screen from the bottom-left.
    Rect rect() const { return rect_; }
    void SetRect(const Rect& viewport) { rect_ = viewport; }
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }

    // The viewport in pixels of the current Screen size, clipped to the screen.
    Rect pixelRect() const;
    float aspect() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    // Pixels from the bottom-left corner of the screen; z is the distance in front of the
    // camera (negative: behind it, where x and y mean nothing).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The reverse: the world point at distance z in front of the camera under pixel (x, y).
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // The corners of the view volume in the world, the near plane's four, then the far plane's:
    // everything the camera draws lies inside them.
    std::array<Vector3, 8> FrustumCorners() const;

    // The enabled camera on an active object tagged "MainCamera"; else the first enabled camera;
    // else null.
    static Camera* main();
    // Enabled cameras on active objects in drawing order.
    static std::vector<Camera*> drawOrder();

  private:
    float fieldOfView_ = 60;
    float near_ = 0.3f;
    float far_ = 1000;
    Rect rect_{0, 0, 1, 1};
    float depth_ = 0;
    Color background_ = Color::Bytes(49, 77, 121);
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
};

}  // namespace rd
