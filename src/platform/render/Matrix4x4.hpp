// Matrix4x4: column-major 4 × 4 float matrices for poses and projections, as GL reads them.
#pragma once

#include <array>

#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"

namespace rd {

// m[column * 4 + row]. World space is left-handed (x right, y up, z forward) and so is view
// space: a camera looks down its +z; the projection maps that depth to clip space.
struct Matrix4x4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4x4 identity() { return {}; }
    // Translation × rotation × scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // The inverse of a rotation and translation (a camera's world-to-view matrix).
    static Matrix4x4 InverseRigid(Vector3 position, Quaternion rotation);
    // Vertical field of view in degrees; depth near..far goes to −1..1.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float near, float far);
    // Screen pixels (bottom-left origin) to clip space.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top);

    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    constexpr float& at(int row, int column) { return m[column * 4 + row]; }

    Vector3 MultiplyPoint(Vector3 p) const;  // with the perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Vector3 translation() const { return {m[12], m[13], m[14]}; }
    // Length of the largest of the first three columns: how much the matrix stretches at most.
    float maxScale() const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);

}  // namespace rd
