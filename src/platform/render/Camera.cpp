// Camera: viewport, matrices, projection of world points and the choice of the main camera.
#include "platform/render/Camera.hpp"

#include <cmath>

#include <algorithm>

#include "platform/core/Application.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"

namespace rd {

// Clipping can change the shape of the view: on an 800 by 600 screen, x 0.75 with width 0.5 asks
// for pixels 600 to 1000 and gets 600 to 800, so the aspect follows the 200 that remain.
Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const Rect full{0, 0, w, h};
    return Rect::Intersect(full, {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h});
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // An empty viewport gets aspect 1, which avoids a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Only position and rotation go in, so scale on the camera's object does not affect the view.
    return Matrix4x4::InverseRigid(transform()->position(), transform()->rotation());
}

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, far_);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector3 ndc = projectionMatrix().MultiplyPoint(view);
    const Rect r = pixelRect();
    // Maps -1..1 across the viewport: ndc.x 0 in one that starts at 400 and is 400 wide lands on
    // 600. The view-space z is returned, not the projected one, because ScreenToWorldPoint takes a
    // distance.
    return {r.x + (ndc.x + 1) * 0.5f * r.width, r.y + (ndc.y + 1) * 0.5f * r.height, view.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Rect r = pixelRect();
    // A viewport without width or height falls back to its centre line.
    const float ndcX = r.width > 0 ? (screen.x - r.x) / r.width * 2 - 1 : 0;
    const float ndcY = r.height > 0 ? (screen.y - r.y) / r.height * 2 - 1 : 0;
    // Half the height of the view at that distance: 60 degrees at distance 10 gives 10 * tan(30°),
    // about 5.77.
    const float halfHeight = screen.z * std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    const Vector3 view{ndcX * halfHeight * aspect(), ndcY * halfHeight, screen.z};
    return transform()->position() + transform()->rotation() * view;
}

std::array<Vector3, 8> Camera::FrustumCorners() const {
    const float slope = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    const Vector3 at = transform()->position();
    const Quaternion turn = transform()->rotation();
    std::array<Vector3, 8> corners;
    std::size_t k = 0;
    for (const float depth : {near_, far_}) {
        const float halfHeight = depth * slope;
        const float halfWidth = halfHeight * aspect();
        for (const float y : {-halfHeight, halfHeight}) {
            for (const float x : {-halfWidth, halfWidth})
                corners[k++] = at + turn * Vector3{x, y, depth};
        }
    }
    return corners;
}

Camera* Camera::main() {
    // The list is already filtered and sorted, so among several tagged cameras the one drawn first
    // wins.
    const auto order = drawOrder();
    for (Camera* camera : order) {
        if (camera->gameObject()->CompareTag("MainCamera")) return camera;
    }
    return order.empty() ? nullptr : order.front();
}

std::vector<Camera*> Camera::drawOrder() {
    std::vector<Camera*> cameras;
    for (Camera* camera : all()) {
        if (camera->isActiveAndEnabled()) cameras.push_back(camera);
    }
    std::sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        if (a->depth_ != b->depth_) return a->depth_ < b->depth_;
        // std::sort does not keep equal elements in order, so the serial settles ties in depth the
        // same way every time.
        return a->serial() < b->serial();
    });
    return cameras;
}

}  // namespace rd
