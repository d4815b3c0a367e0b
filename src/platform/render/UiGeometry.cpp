// UiGeometry: rects, fans with soft rims, strokes and glyph quads.
#include "platform/render/UiGeometry.hpp"

#include <array>
#include <cmath>

namespace rd {

namespace {

// Turns interface shapes into triangles appended to the caller's vertex list. Circles, rounded
// rects and line segments are first made into an outline, which FillStarShaped fills as a fan from
// the centre and edges with a fading rim; plain and textured rects skip that and append two
// triangles. Everything goes through Vertex, which also works out the place in the current frame,
// so SetFrame has to come before the shapes it is meant for. ClipTriangles works afterwards on a
// finished stretch of such a list.
constexpr float kRim = 1.0f;  // pixels of soft edge outside a shape

Vector2 Perpendicular(Vector2 v) {
    return {-v.y, v.x};
}

// Truncates, then clamps: radius 5 gives 4, raised to 10; radius 20 gives 18; radius 100 gives 90,
// lowered to 72.
int SegmentsFor(float radius) {
    return Mathf::Clamp(static_cast<int>(radius * 0.9f), 10, 72);
}

}  // namespace

// With a frame at x 10 and 200 wide, p.x = 60 gives local.x = 0.25. A frame without width or
// height gives 0 instead of dividing by zero, and points outside the frame, such as rim corners,
// go past 0..1 unclamped.
void UiGeometry::Vertex(Vector2 p, Color c, Vector2 uv) {
    const Vector2 local{frame_.width > 0 ? (p.x - frame_.x) / frame_.width : 0,
                        frame_.height > 0 ? (p.y - frame_.y) / frame_.height : 0};
    out_.push_back({p, uv, c, local});
}

void UiGeometry::Triangle(Vector2 a, Color ca, Vector2 b, Color cb, Vector2 c, Color cc) {
    Vertex(a, ca);
    Vertex(b, cb);
    Vertex(c, cc);
}

void UiGeometry::FillRect(const Rect& r, Color color) {
    const Vector2 a{r.xMin(), r.yMin()}, b{r.xMax(), r.yMin()}, c{r.xMax(), r.yMax()},
        d{r.xMin(), r.yMax()};
    Triangle(a, color, b, color, c, color);
    Triangle(a, color, c, color, d, color);
}

void UiGeometry::TexturedRect(const Rect& r, Vector2 uv0, Vector2 uv1, Color color) {
    const Vector2 a{r.xMin(), r.yMin()}, b{r.xMax(), r.yMin()}, c{r.xMax(), r.yMax()},
        d{r.xMin(), r.yMax()};
    Vertex(a, color, uv0);
    // The two remaining corners mix the uv pair: lower-right takes u from uv1 and v from uv0,
    // upper-left the reverse.
    Vertex(b, color, {uv1.x, uv0.y});
    Vertex(c, color, uv1);
    Vertex(a, color, uv0);
    Vertex(c, color, uv1);
    Vertex(d, color, {uv0.x, uv1.y});
}

void UiGeometry::FillStarShaped(Vector2 centre, std::span<const Vector2> outline, Color color) {
    const std::size_t n = outline.size();
    if (n < 3) return;
    float area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = outline[i], b = outline[(i + 1) % n];
        // Sums to twice the signed area, of which only the sign is used, so outlines may wind
        // either way.
        area += a.x * b.y - b.x * a.y;
    }
    const float outward = area > 0 ? -1.0f : 1.0f;  // counter-clockwise: outside is to the right
    // Same rgb with zero alpha, so the rim fades in opacity without shifting towards another
    // colour.
    const Color clear = color.WithAlpha(0);
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at i =
        // 0.
        const Vector2 prev = outline[(i + n - 1) % n], p = outline[i], next = outline[(i + 1) % n];
        const Vector2 q = outline[(i + 1) % n], after = outline[(i + 2) % n];
        Triangle(centre, color, p, color, q, color);
        // The rim: each corner pushed out along the mean of its two edge normals.
        auto push = [&](Vector2 before, Vector2 at, Vector2 beyond) {
            const Vector2 n1 = Perpendicular((at - before).normalized()) * outward;
            const Vector2 n2 = Perpendicular((beyond - at).normalized()) * outward;
            const Vector2 mean = (n1 + n2).normalized();
            // Dividing by this cosine keeps the rim kRim away from both edges: a square corner has
            // 0.707 and moves 1.41 pixels. The floor of 0.35 stops sharp spikes at about 2.86
            // pixels.
            const float cosHalf = Mathf::Max(Vector2::Dot(mean, n1), 0.35f);
            return at + mean * (kRim / cosHalf);
        };
        const Vector2 po = push(prev, p, next);
        // Equals the next edge's po, so neighbouring rim pieces share a corner and leave no gap.
        const Vector2 qo = push(p, q, after);
        Triangle(p, color, q, color, qo, clear);
        Triangle(p, color, qo, clear, po, clear);
    }
}

void UiGeometry::FillCircle(Vector2 centre, float radius, Color color) {
    const int segments = SegmentsFor(radius);
    std::vector<Vector2> outline(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        outline[static_cast<std::size_t>(i)] = centre + Vector2{std::cos(a), std::sin(a)} * radius;
    }
    FillStarShaped(centre, outline, color);
}

void UiGeometry::FillRoundedRect(const Rect& r, float radius, Color color) {
    // Capped at half the shorter side, so opposite corner arcs cannot overlap.
    radius = Mathf::Min(radius, Mathf::Min(r.width, r.height) * 0.5f);
    if (radius < 0.5f) {
        FillRect(r, color);
        return;
    }
    const int quarter = Mathf::Max(SegmentsFor(radius) / 4, 3);
    // Counter-clockwise from the upper right, matching the quarter turn that c adds to the angle
    // below; another order would make the outline cross itself.
    const Vector2 corners[4] = {{r.xMax() - radius, r.yMax() - radius},
                                {r.xMin() + radius, r.yMax() - radius},
                                {r.xMin() + radius, r.yMin() + radius},
                                {r.xMax() - radius, r.yMin() + radius}};
    std::vector<Vector2> outline;
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= quarter; ++i) {
            const float a = Mathf::PI * 0.5f * (c + static_cast<float>(i) / quarter);
            outline.push_back(corners[c] + Vector2{std::cos(a), std::sin(a)} * radius);
        }
    }
    FillStarShaped(r.center(), outline, color);
}

void UiGeometry::StrokeLine(std::span<const Vector2> points, float width, Color color) {
    // Written as i + 1 < size because size - 1 would wrap around on an empty span.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector2 a = points[i], b = points[i + 1];
        const Vector2 along = (b - a).normalized();
        const Vector2 side = Perpendicular(along) * (width * 0.5f);
        // Ends stretched by half the width so joints overlap instead of leaving notches.
        const Vector2 a2 = a - along * (width * 0.5f), b2 = b + along * (width * 0.5f);
        const Vector2 quad[4] = {a2 - side, b2 - side, b2 + side, a2 + side};
        FillStarShaped((a2 + b2) * 0.5f, quad, color);
    }
}

namespace {

UiVertex Between(const UiVertex& a, const UiVertex& b, float t) {
    return {Vector2::LerpUnclamped(a.position, b.position, t),
            Vector2::LerpUnclamped(a.uv, b.uv, t), Color::Lerp(a.color, b.color, t),
            Vector2::LerpUnclamped(a.local, b.local, t)};
}

// A triangle cut by four half-planes has at most seven corners.
struct Polygon {
    std::array<UiVertex, 8> corners;
    std::size_t count = 0;
};

// Keeps the part of the polygon where side(p) >= 0, side being linear in p.
template <class Side>
Polygon Cut(const Polygon& in, Side side) {
    Polygon out;
    for (std::size_t i = 0; i < in.count; ++i) {
        const UiVertex& a = in.corners[i];
        const UiVertex& b = in.corners[(i + 1) % in.count];
        const float da = side(a.position), db = side(b.position);
        if (da >= 0) out.corners[out.count++] = a;
        // The signs differ here, so the divisor is not zero: da = 3 and db = -1 cross at t = 0.75.
        if ((da >= 0) != (db >= 0)) out.corners[out.count++] = Between(a, b, da / (da - db));
    }
    return out;
}

}  // namespace

void ClipTriangles(std::vector<UiVertex>& vertices, std::size_t first, const Rect& clip) {
    const auto inside = [&](Vector2 p) {
        return p.x >= clip.xMin() && p.x <= clip.xMax() && p.y >= clip.yMin() && p.y <= clip.yMax();
    };
    std::size_t end = vertices.size();
    bool allInside = true;
    for (std::size_t i = first; i < end && allInside; ++i)
        allInside = inside(vertices[i].position);
    if (allInside) return;
    // Collected apart because one triangle can become five, which would overwrite vertices not yet
    // read.
    std::vector<UiVertex> cut;
    cut.reserve(end - first);
    for (std::size_t t = first; t + 2 < end; t += 3) {
        Polygon polygon;
        for (std::size_t k = 0; k < 3; ++k)
            polygon.corners[polygon.count++] = vertices[t + k];
        polygon = Cut(polygon, [&](Vector2 p) { return p.x - clip.xMin(); });
        polygon = Cut(polygon, [&](Vector2 p) { return clip.xMax() - p.x; });
        polygon = Cut(polygon, [&](Vector2 p) { return p.y - clip.yMin(); });
        polygon = Cut(polygon, [&](Vector2 p) { return clip.yMax() - p.y; });
        // Fans out from corner 0: five corners give three triangles, fewer than three give none.
        for (std::size_t k = 1; k + 1 < polygon.count; ++k) {
            cut.push_back(polygon.corners[0]);
            cut.push_back(polygon.corners[k]);
            cut.push_back(polygon.corners[k + 1]);
        }
    }
    vertices.resize(first);
    vertices.insert(vertices.end(), cut.begin(), cut.end());
}

}  // namespace rd
