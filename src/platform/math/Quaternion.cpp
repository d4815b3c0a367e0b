// Quaternion: the rotations that need trigonometry, matrices or interpolation.
#include "platform/math/Quaternion.hpp"

#include <cmath>

namespace rd {

namespace {

// Rotation matrix rows, indexed m[row][column]; columns are the images of right, up, forward.
struct Matrix3 {
    double m[3][3];
};

Matrix3 ToMatrix(Quaternion q) {
    double x = q.x, y = q.y, z = q.z, w = q.w;
    return {{{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
             {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
             {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}}};
}

// Picks the largest of w, x, y, z to divide by so the result stays accurate.
Quaternion FromMatrix(const Matrix3& r) {
    const auto& m = r.m;
    double trace = m[0][0] + m[1][1] + m[2][2];
    double x, y, z, w;
    if (trace > 0) {
        double s = std::sqrt(trace + 1.0) * 2.0;
        w = 0.25 * s;
        x = (m[2][1] - m[1][2]) / s;
        y = (m[0][2] - m[2][0]) / s;
        z = (m[1][0] - m[0][1]) / s;
    } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        double s = std::sqrt(1.0 + m[0][0] - m[1][1] - m[2][2]) * 2.0;
        w = (m[2][1] - m[1][2]) / s;
        x = 0.25 * s;
        y = (m[0][1] + m[1][0]) / s;
        z = (m[0][2] + m[2][0]) / s;
    } else if (m[1][1] > m[2][2]) {
        double s = std::sqrt(1.0 + m[1][1] - m[0][0] - m[2][2]) * 2.0;
        w = (m[0][2] - m[2][0]) / s;
        x = (m[0][1] + m[1][0]) / s;
        y = 0.25 * s;
        z = (m[1][2] + m[2][1]) / s;
    } else {
        double s = std::sqrt(1.0 + m[2][2] - m[0][0] - m[1][1]) * 2.0;
        w = (m[1][0] - m[0][1]) / s;
        x = (m[0][2] + m[2][0]) / s;
        y = (m[1][2] + m[2][1]) / s;
        z = 0.25 * s;
    }
    return Quaternion{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z),
                      static_cast<float>(w)}
        .normalized();
}

// Degrees wrapped into [0, 360); float rounding can push -tiny + 360 up to 360 itself.
float WrapDegrees(double radians) {
    double deg = std::fmod(radians * (180.0 / 3.14159265358979323846), 360.0);
    if (deg < 0) deg += 360.0;
    auto out = static_cast<float>(deg);
    return out >= 360.0f ? 0.0f : out;
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    auto half = [](float degrees) { return degrees * Mathf::Deg2Rad * 0.5f; };
    Quaternion qx{std::sin(half(x)), 0, 0, std::cos(half(x))};
    Quaternion qy{0, std::sin(half(y)), 0, std::cos(half(y))};
    Quaternion qz{0, 0, std::sin(half(z)), std::cos(half(z))};
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    // With M = Ry * Rx * Rz: M[1][2] = -sin x, M[1][0] = cos x sin z, M[1][1] = cos x cos z,
    // M[0][2] = sin y cos x, M[2][2] = cos y cos x.
    const Matrix3 matrix = ToMatrix(normalized());
    const auto& m = matrix.m;
    double cosX = std::sqrt(m[1][0] * m[1][0] + m[1][1] * m[1][1]);
    double x = std::atan2(-m[1][2], cosX);
    // Within ~0.01 degrees of straight up or down, y and z turn about the same axis; put it
    // all in y, which M[2][0] = -sin(y) and M[0][0] = cos(y) then give with z = 0.
    if (cosX < 2e-4) return {WrapDegrees(x), WrapDegrees(std::atan2(-m[2][0], m[0][0])), 0.0f};
    return {WrapDegrees(x), WrapDegrees(std::atan2(m[0][2], m[2][2])),
            WrapDegrees(std::atan2(m[1][0], m[1][1]))};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n == Vector3::zero()) return identity();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    Vector3 r = Vector3::Cross(up, f).normalized();
    if (r == Vector3::zero()) {
        // `up` is parallel to forward (or zero): keep world up if it works, else keep world
        // right so that looking straight up or down is a plain pitch.
        r = Vector3::Cross(Vector3::up(), f).normalized();
        if (r == Vector3::zero() || Mathf::Abs(f.y) > 0.99f)
            r = Vector3::ProjectOnPlane(Vector3::right(), f).normalized();
    }
    Vector3 u = Vector3::Cross(f, r);
    return FromMatrix({{{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}}});
}

Quaternion Quaternion::Inverse(Quaternion q) {
    float sqr = Dot(q, q);
    if (sqr < Mathf::Epsilon) return identity();
    return {-q.x / sqr, -q.y / sqr, -q.z / sqr, q.w / sqr};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = Mathf::Min(Mathf::Abs(Dot(a.normalized(), b.normalized())), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = a.normalized();
    b = b.normalized();
    float cosTheta = Dot(a, b);
    if (cosTheta < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    float wa, wb;
    if (cosTheta > 0.9995f) {
        // Nearly the same rotation: sin(theta) is too small to divide by, and a straight
        // blend is indistinguishable.
        wa = 1.0f - t;
        wb = t;
    } else {
        float theta = std::acos(cosTheta);
        float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                      wa * a.w + wb * b.w}
        .normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
    float wa = 1.0f - t;
    float wb = t * sign;
    return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                      wa * a.w + wb * b.w}
        .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::normalized() const {
    float sqr = Dot(*this, *this);
    if (sqr < Mathf::Epsilon) return identity();
    float inv = 1.0f / std::sqrt(sqr);
    return {x * inv, y * inv, z * inv, w * inv};
}

}  // namespace rd
