// RenderFrame: gathers the frame's instances and culls them against each camera's view.
#include "platform/render/RenderFrame.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/BlobShadow.hpp"
#include "platform/render/GroundLight.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/PrimitiveMesh.hpp"

namespace rd {

namespace {

Matrix4x4 LocalMatrix(const Transform& t) {
    return Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
}

// Composed matrix by matrix, so a rotated child of a stretched parent is drawn as stretched.
Matrix4x4 WorldMatrix(const Transform& t) {
    // Starts with the object's own matrix and puts each ancestor on the left, the root last, so a
    // point passes through the nearest parent first.
    Matrix4x4 m = LocalMatrix(t);
    for (const Transform* p = t.parent(); p; p = p->parent())
        m = LocalMatrix(*p) * m;
    return m;
}

// The object's forward on the ground (x, z), of unit length; +z when it looks straight down.
Vector2 GroundHeading(const Transform& t) {
    const Vector3 forward = t.forward();
    const Vector2 heading{forward.x, forward.z};
    // A squared length of 1e-8 is a length of 0.0001; anything shorter, as when looking straight
    // up or down, has no usable direction to normalize.
    return heading.sqrMagnitude() > 1e-8f ? heading.normalized() : Vector2{0, 1};
}

// The six planes of a view-projection matrix, each (a, b, c, d) with inside where ax+by+cz+d ≥ 0.
struct Frustum {
    std::array<std::array<float, 4>, 6> planes;

    // A point is in view when −w ≤ x, y, z ≤ w in clip space. Adding row i to the w row gives the
    // lower bound as a plane, subtracting it the upper one, so the order is left, right, bottom,
    // top, near, far. This relies on the projection mapping depth to −1..1.
    explicit Frustum(const Matrix4x4& vp) {
        for (int i = 0; i < 3; ++i) {
            for (int sign = 0; sign < 2; ++sign) {
                auto& p = planes[i * 2 + sign];
                const float s = sign == 0 ? 1.0f : -1.0f;
                for (int c = 0; c < 4; ++c)
                    p[c] = vp(3, c) + s * vp(i, c);
                // Scaling the normal (a, b, c) to unit length makes the plane's value a true
                // distance, which SphereVisible compares with a radius. A plane without a normal
                // is left as it is rather than divided by zero.
                const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
                if (length > 0) {
                    for (float& v : p)
                        v /= length;
                }
            }
        }
    }
    // Errs towards drawing: a sphere just outside a corner of the view may pass all six planes,
    // but one that reaches into the view is not rejected.
    bool SphereVisible(Vector3 c, float radius) const {
        for (const auto& p : planes) {
            if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
        }
        return true;
    }
};

}  // namespace

// Counts mesh instances only; shadows and ground lights are left out.
std::size_t CameraView::visibleCount() const {
    std::size_t count = transparent.size();
    for (const auto* lists : {&opaque, &textured, &backdrop}) {
        for (const auto& list : *lists)
            count += list.size();
    }
    return count;
}

// Rebuilds the whole frame from the live components. The settings are copied first because the
// ground lights below are scaled by them, and the instances must be complete before the cameras
// refer to them by index.
void RenderFrame::Gather(int screenWidth, int screenHeight) {
    width = screenWidth;
    height = screenHeight;
    settings = RenderSettings::current();
    instances.clear();
    shadows.clear();

    radii_.clear();
    for (const MeshRenderer* renderer : MeshRenderer::enabled()) {
        if (!renderer->isActiveAndEnabled() || renderer->color().a <= 0) continue;
        DrawInstance& d = instances.emplace_back();
        d.model = WorldMatrix(*renderer->transform());
        d.color = renderer->color();
        d.mesh = renderer->mesh();
        d.emissive = renderer->emissive();
        d.surface = renderer->surface();
        d.background = renderer->background();
        // Exactly one radius per instance, in the same order, because culling reads both with the
        // same index. An unparented box scaled to (2, 1, 1) gets about 0.87 × 2 = 1.73.
        radii_.push_back(PrimitiveMesh::Get(d.mesh).boundingRadius * d.model.maxScale());
    }
    for (const BlobShadow* shadow : BlobShadow::all()) {
        if (!shadow->isActiveAndEnabled() || shadow->opacity() <= 0) continue;
        const Vector3 position = shadow->transform()->position();
        // The shadow takes x and z from the object but its height from the component, so it stays
        // on the ground when the object rises.
        shadows.push_back({{position.x, shadow->groundHeight(), position.z},
                           shadow->size(),
                           GroundHeading(*shadow->transform()),
                           shadow->opacity()});
    }
    // Shadows and ground lights share one array: indices below this are shadows, the rest lights.
    // The camera loop splits them by it, so no shadow may be added after this point.
    const std::size_t firstLight = shadows.size();
    for (const GroundLight* lamp : GroundLight::all()) {
        const float strength = lamp->color().a * settings.groundLightStrength;
        // Pools too faint to matter are dropped: alpha 0.5 with a groundLightStrength of 0.01
        // gives 0.005 and is skipped.
        if (!lamp->isActiveAndEnabled() || strength <= 0.01f) continue;
        const Vector3 at = lamp->transform()->TransformPoint(lamp->offset());
        const Color c = lamp->color();
        // The pool lies at height 0 however high the lamp is. The lamp's alpha is already part of
        // strength, so the colour goes in with alpha 1.
        shadows.push_back({{at.x, 0, at.z},
                           lamp->size(),
                           GroundHeading(*lamp->transform()),
                           strength,
                           {c.r, c.g, c.b, 1}});
    }

    // The registry is unordered; the oldest enabled light wins so the choice is stable.
    const Light* chosen = nullptr;
    for (const Light* light : Light::all()) {
        if (!light->isActiveAndEnabled()) continue;
        // Serials grow with each construction, so the lowest one belongs to the oldest light.
        if (!chosen || light->serial() < chosen->serial()) chosen = light;
    }
    // Reset first, so a sun from the previous frame does not linger once no light is enabled.
    sun = SunLight{};
    if (chosen) {
        const Color c = chosen->color();
        const float i = chosen->intensity();
        sun.present = true;
        sun.direction = chosen->transform()->forward().normalized();
        // Intensity is folded into the colour here, so the channels may exceed 1.
        sun.color = {c.r * i, c.g * i, c.b * i, 1};
    }

    const auto order = Camera::drawOrder();
    // Views that survive the resize keep their vectors and the memory in them, which is why every
    // list has to be cleared by hand below.
    cameras.resize(order.size());
    for (std::size_t ci = 0; ci < order.size(); ++ci) {
        const Camera& camera = *order[ci];
        CameraView& view = cameras[ci];
        view.view = camera.worldToCameraMatrix();
        view.projection = camera.projectionMatrix();
        view.position = camera.transform()->position();
        view.viewport = camera.pixelRect();
        view.clearFlags = camera.clearFlags();
        view.background = camera.backgroundColor();
        view.farClip = camera.farClipPlane();
        for (auto& list : view.opaque)
            list.clear();
        for (auto& list : view.textured)
            list.clear();
        for (auto& list : view.backdrop)
            list.clear();
        view.transparent.clear();
        view.shadows.clear();
        view.lights.clear();

        // Taking the planes from projection × view puts them in world space, so instance centres
        // can be tested without transforming them.
        const Frustum frustum(view.projection * view.view);
        seeThrough_.clear();
        for (std::uint32_t i = 0; i < instances.size(); ++i) {
            const Vector3 centre = instances[i].model.translation();
            if (!frustum.SphereVisible(centre, radii_[i])) continue;
            // Transparency is decided before anything else: a see-through part goes by distance
            // alone, even if it is marked as background or has a surface.
            if (instances[i].color.a < 0.999f) {
                seeThrough_.emplace_back((centre - view.position).sqrMagnitude(), i);
            } else {
                const DrawInstance& d = instances[i];
                // Background wins over textured, so a textured background part still lands in the
                // backdrop lists.
                auto& lists = d.background           ? view.backdrop
                              : d.surface.textured() ? view.textured
                                                     : view.opaque;
                // One list per mesh type, indexed by the enum value; the entries are indices into
                // instances, not copies.
                lists[static_cast<std::size_t>(instances[i].mesh)].push_back(i);
            }
        }
        // Solid parts near to far, so the depth test throws away what is hidden before shading.
        for (auto* lists : {&view.opaque, &view.textured, &view.backdrop}) {
            for (auto& list : *lists)
                SortNearToFar(list, view.position);
        }
        // Far to near, since blending needs what lies behind to be drawn first. Squared distances
        // sort the same way as distances and spare the square root.
        std::sort(seeThrough_.begin(), seeThrough_.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& entry : seeThrough_)
            view.transparent.push_back(entry.second);
        for (std::uint32_t i = 0; i < shadows.size(); ++i) {
            // The larger side serves as the radius, so the heading can be ignored: a pool of 4 by
            // 6 is tested as a sphere of radius 6.
            const float radius = Mathf::Max(shadows[i].size.x, shadows[i].size.y);
            if (!frustum.SphereVisible(shadows[i].centre, radius)) continue;
            (i < firstLight ? view.shadows : view.lights).push_back(i);
        }
    }
}

// Distances are worked out once per entry instead of in every comparison. Pairs compare by
// distance and then by index, so parts equally far away keep a fixed order. sortKeys_ is scratch
// space shared by all the lists, valid only within one call.
void RenderFrame::SortNearToFar(std::vector<std::uint32_t>& list, Vector3 eye) {
    sortKeys_.clear();
    for (std::uint32_t index : list)
        sortKeys_.emplace_back((instances[index].model.translation() - eye).sqrMagnitude(), index);
    std::sort(sortKeys_.begin(), sortKeys_.end());
    for (std::size_t k = 0; k < list.size(); ++k)
        list[k] = sortKeys_[k].second;
}

}  // namespace rd
