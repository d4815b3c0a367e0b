// OrientedBox: construction from a pose and the separating-axis overlap test.
#include "platform/physics/OrientedBox.hpp"

#include <algorithm>
#include <cmath>

namespace rd {

OrientedBox OrientedBox::Make(const Vector3& center, const Quaternion& rotation,
                              const Vector3& half) {
    OrientedBox box;
    box.center = center;
    box.half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    box.axes = {rotation * Vector3::right(), rotation * Vector3::up(),
                rotation * Vector3::forward()};
    Vector3 reach;
    for (int i = 0; i < 3; ++i) {
        reach[i] = std::fabs(box.axes[0][i]) * box.half.x + std::fabs(box.axes[1][i]) * box.half.y +
                   std::fabs(box.axes[2][i]) * box.half.z;
    }
    box.boundsMin = center - reach;
    box.boundsMax = center + reach;
    return box;
}

bool Overlap(const OrientedBox& a, const OrientedBox& b) {
    // r[i][j] = a's axis i against b's axis j. The small bias keeps near-parallel edge pairs
    // from producing a false separating axis out of rounding noise.
    constexpr float kParallelBias = 1e-6f;
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Vector3::Dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::fabs(r[i][j]) + kParallelBias;
        }
    }
    const Vector3 d = b.center - a.center;
    const float t[3] = {Vector3::Dot(d, a.axes[0]), Vector3::Dot(d, a.axes[1]),
                        Vector3::Dot(d, a.axes[2])};
    const float ha[3] = {a.half.x, a.half.y, a.half.z};
    const float hb[3] = {b.half.x, b.half.y, b.half.z};
    auto separated = [](float distance, float reachA, float reachB) {
        return std::fabs(distance) >= reachA + reachB - kTouchTolerance;
    };

    for (int i = 0; i < 3; ++i) {  // a's face normals
        const float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
        if (separated(t[i], ha[i], rb)) return false;
    }
    for (int j = 0; j < 3; ++j) {  // b's face normals
        const float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
        const float distance = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (separated(distance, ra, hb[j])) return false;
    }
    for (int i = 0; i < 3; ++i) {  // edge against edge: a's axis i crossed with b's axis j
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            const float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            const float distance = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            // A degenerate axis (parallel edges) has length ~0: it can separate nothing.
            const float axisLength = std::sqrt(std::max(0.0f, 1.0f - r[i][j] * r[i][j]));
            if (axisLength < 1e-3f) continue;
            if (std::fabs(distance) >= ra + rb - kTouchTolerance * axisLength) return false;
        }
    }
    return true;
}

}  // namespace rd
