// Matrix4x4: products, poses and projections.
#include "platform/render/Matrix4x4.hpp"

#include <cmath>

#include "platform/math/Mathf.hpp"

namespace rd {

// The product applies b first and then a, when it multiplies a point.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a(row, k) * b(k, c);
            r.at(row, c) = sum;
        }
    }
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    const Vector3 xAxis = rotation * Vector3::right() * scale.x;
    const Vector3 yAxis = rotation * Vector3::up() * scale.y;
    const Vector3 zAxis = rotation * Vector3::forward() * scale.z;
    Matrix4x4 r;
    // Written column by column: each group of four is one column, so the scaled axes come first
    // and the position lands in m[12] to m[14].
    r.m = {xAxis.x, xAxis.y, xAxis.z, 0, yAxis.x,    yAxis.y,    yAxis.z,    0,
           zAxis.x, zAxis.y, zAxis.z, 0, position.x, position.y, position.z, 1};
    return r;
}

Matrix4x4 Matrix4x4::InverseRigid(Vector3 position, Quaternion rotation) {
    // The rows of the inverse rotation are the columns of the rotation.
    const Vector3 xAxis = rotation * Vector3::right();
    const Vector3 yAxis = rotation * Vector3::up();
    const Vector3 zAxis = rotation * Vector3::forward();
    Matrix4x4 r;
    // Each axis is spread over a row, which transposes the rotation. The last column is the
    // position turned into view space and negated: an unrotated camera at z 5 gets -5 there, so a
    // point at z 5 comes out at 0.
    r.m = {xAxis.x,
           yAxis.x,
           zAxis.x,
           0,
           xAxis.y,
           yAxis.y,
           zAxis.y,
           0,
           xAxis.z,
           yAxis.z,
           zAxis.z,
           0,
           -Vector3::Dot(xAxis, position),
           -Vector3::Dot(yAxis, position),
           -Vector3::Dot(zAxis, position),
           1};
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float near, float far) {
    // f is the cotangent of half the angle: 90 degrees gives 1, so a point as high as it is deep
    // lands on the top edge.
    const float f = 1.0f / std::tan(Mathf::Clamp(fovDegrees, 1.0f, 179.0f) * Mathf::Deg2Rad / 2);
    aspect = aspect > 1e-4f ? aspect : 1.0f;
    near = Mathf::Max(near, 1e-4f);
    // Keeps far beyond near, so the divisions by far - near below never meet zero.
    far = Mathf::Max(far, near * 1.001f);
    Matrix4x4 r;
    // Clears the identity's ones. The one at (3, 3) would otherwise add to w, which must be the
    // view depth alone.
    r.m = {};
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // With near 1 and far 3 the two terms are 2 and -3: depth 1 gives -1 / 1 = -1, and depth 3
    // gives 3 / 3 = 1.
    r.at(2, 2) = (far + near) / (far - near);
    r.at(2, 3) = -2 * far * near / (far - near);
    r.at(3, 2) = 1;
    return r;
}

// left must differ from right and bottom from top. For 0 to 800, x is scaled by 2 / 800 and
// shifted by -1, so 0 goes to -1 and 800 to 1.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top) {
    Matrix4x4 r;
    r.at(0, 0) = 2 / (right - left);
    r.at(1, 1) = 2 / (top - bottom);
    r.at(2, 2) = -1;
    r.at(0, 3) = -(right + left) / (right - left);
    r.at(1, 3) = -(top + bottom) / (top - bottom);
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector3 v = MultiplyPoint3x4(p);
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // Under a perspective matrix w is the view depth, which is 0 in the camera's own plane; such a
    // point is returned undivided. For matrices from TRS and InverseRigid w is 1 and the divide
    // changes nothing.
    return Mathf::Abs(w) > 1e-12f ? v / w : v;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation column, so directions turn and scale but do not move.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

float Matrix4x4::maxScale() const {
    const float sx = m[0] * m[0] + m[1] * m[1] + m[2] * m[2];
    const float sy = m[4] * m[4] + m[5] * m[5] + m[6] * m[6];
    const float sz = m[8] * m[8] + m[9] * m[9] + m[10] * m[10];
    // Squared lengths are compared, so one root is enough. A scale of (1, -3, 2) gives 3: the sign
    // is lost.
    return std::sqrt(Mathf::Max(sx, Mathf::Max(sy, sz)));
}

}  // namespace rd
