// UiGeometry: the user interface's shapes as triangles: rects, round shapes and the sprites.
#pragma once

#include <span>
#include <vector>

#include "platform/math/Vector2.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/Rect.hpp"
#include "platform/ui/Sprite.hpp"

namespace rd {

// Screen pixels from the bottom-left; uv points into the glyph atlas (shapes are drawn by a
// shader that reads no texture); local is the place inside the item's rect (0..1), for fill
// amounts.
struct UiVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
    Vector2 local;
};

// Builds triangles into a vertex list. Round and slanted edges get a one-pixel soft rim so
// shapes look smooth without multisampling; straight rects stay crisp.
class UiGeometry {
  public:
    explicit UiGeometry(std::vector<UiVertex>& out) : out_(out) {}

    // The rect whose 0..1 space local coordinates refer to.
    void SetFrame(const Rect& frame) { frame_ = frame; }

    void FillRect(const Rect& r, Color color);
    // A polygon that every point of can see its centre (stars, circles, rounded rects).
    void FillStarShaped(Vector2 centre, std::span<const Vector2> outline, Color color);
    void FillCircle(Vector2 centre, float radius, Color color);
    void FillRoundedRect(const Rect& r, float radius, Color color);
    // A line of the given width through the points, with soft sides.
    void StrokeLine(std::span<const Vector2> points, float width, Color color);
    // A textured rectangle (a glyph): uv0 at its lower-left, uv1 at its upper-right.
    void TexturedRect(const Rect& r, Vector2 uv0, Vector2 uv1, Color color);

    // One of the built-in sprites filling r (the largest square in r with preserveAspect),
    // its own colours multiplied by tint.
    void Sprite(SpriteId sprite, Rect r, Color tint, bool preserveAspect);

  private:
    void Vertex(Vector2 p, Color c, Vector2 uv = {});
    void Triangle(Vector2 a, Color ca, Vector2 b, Color cb, Vector2 c, Color cc);

    std::vector<UiVertex>& out_;
    Rect frame_{0, 0, 1, 1};
};

// Cuts the triangles from first on to the clip rect, every attribute interpolated along the
// cut edges: they then cover the pixels inside it that they covered before and no others, so
// nothing has to test the clip per pixel.
void ClipTriangles(std::vector<UiVertex>& vertices, std::size_t first, const Rect& clip);

}  // namespace rd
