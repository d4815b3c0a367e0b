// VectorSprites: how each built-in sprite is drawn, in its own unit square (y up).
#include <cmath>
#include <vector>

#include "platform/render/UiGeometry.hpp"

namespace rd {

namespace {

// Draws the built-in sprites as layered shapes instead of images. Sprite optionally squares the
// target rect, wraps it in a Canvas and picks the shapes by id; Star, Arrow, Siren, Vehicle and
// Slash hold the parts that several sprites share. Positions are fractions of the rect, so a
// sprite scales with it. Shapes are appended back to front, so the order of calls decides what
// lies on top. Tinted multiplies channel by channel: a white tint keeps a sprite's own colours,
// and the tint's alpha fades them.
Color Tinted(Color own, Color tint) {
    return {own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a};
}

// Maps the sprite's unit square onto its rect.
struct Canvas {
    Rect r;
    // Each axis scales by itself, so in a rect at (10, 20) sized 100 by 50 the middle (0.5, 0.5)
    // lands on (60, 45).
    Vector2 P(float x, float y) const { return {r.x + x * r.width, r.y + y * r.height}; }
    // Radii and line widths follow the shorter side, which keeps circles round in an oblong rect:
    // with 100 by 50, S(0.5) is 25.
    float S(float size) const { return size * Mathf::Min(r.width, r.height); }
    Rect R(float x0, float y0, float x1, float y1) const {
        const Vector2 a = P(x0, y0), b = P(x1, y1);
        return Rect::MinMax(a.x, a.y, b.x, b.y);
    }
};

std::vector<Vector2> StarOutline(Vector2 c, float outer, float inner) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        // Ten points, 36 degrees apart, counter-clockwise from straight up. Even ones are tips and
        // odd ones are notches, so the first tip points upwards.
        const float a = Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(i) / 5;
        const float radius = i % 2 ? inner : outer;
        points.push_back(c + Vector2{std::cos(a), std::sin(a)} * radius);
    }
    return points;
}

void Star(UiGeometry& g, const Canvas& c, Color fill, Color rim) {
    // The centre sits a little below the middle because a star reaches further up than down: with
    // an outer radius of 0.5 it spans about 0.07 to 0.97 in height.
    const Vector2 centre = c.P(0.5f, 0.47f);
    if (rim.a > 0) {
        const auto outer = StarOutline(centre, c.S(0.52f), c.S(0.23f));
        g.FillStarShaped(centre, outer, rim);
    }
    // With a rim, the larger star is already down and this smaller one leaves its border showing.
    // Without one, the fill grows from 0.43 to 0.5 to use the space.
    const auto inner = StarOutline(centre, c.S(rim.a > 0 ? 0.43f : 0.5f), c.S(0.19f));
    g.FillStarShaped(centre, inner, fill);
}

void Arrow(UiGeometry& g, const Canvas& c, Color tint, Vector2 dir) {
    // Drawn pointing right, then turned by rotating the unit square's coordinates.
    auto at = [&](float x, float y) {
        // dir serves as the cosine and sine of the turn, so it must have length 1. For up, (0, 1),
        // the tip at (0.95, 0.5) moves to (0.5, 0.95).
        const float u = x - 0.5f, v = y - 0.5f;
        return c.P(0.5f + u * dir.x - v * dir.y, 0.5f + u * dir.y + v * dir.x);
    };
    const Vector2 head[3] = {at(0.95f, 0.5f), at(0.45f, 0.92f), at(0.45f, 0.08f)};
    g.FillStarShaped((head[0] + head[1] + head[2]) / 3, head, tint);
    // The shaft runs on to 0.5 although the head starts at 0.45; the overlap hides the soft rims
    // where they meet.
    const Vector2 shaft[4] = {at(0.08f, 0.35f), at(0.5f, 0.35f), at(0.5f, 0.65f), at(0.08f, 0.65f)};
    g.FillStarShaped((shaft[0] + shaft[2]) * 0.5f, shaft, tint);
}

void Siren(UiGeometry& g, const Canvas& c, Color tint, bool on) {
    const Color dome = on ? Color::Bytes(235, 40, 40) : Color::Bytes(140, 140, 150);
    if (on) {
        const Color ray = Tinted(Color::Bytes(255, 215, 60), tint);
        // Fractions of a half turn: rays at 36, 90 and 144 degrees, starting clear of the dome's
        // edge.
        for (float a : {0.2f, 0.5f, 0.8f}) {
            const float angle = Mathf::PI * a;
            const Vector2 dir{std::cos(angle), std::sin(angle)};
            const Vector2 line[2] = {c.P(0.5f, 0.38f) + dir * c.S(0.36f),
                                     c.P(0.5f, 0.38f) + dir * c.S(0.5f)};
            g.StrokeLine(line, c.S(0.07f), ray);
        }
    }
    std::vector<Vector2> half;
    // Seventeen points run from right to left over the top; the outline's closing edge then forms
    // the flat base.
    for (int i = 0; i <= 16; ++i) {
        const float a = Mathf::PI * static_cast<float>(i) / 16;
        half.push_back(c.P(0.5f, 0.3f) + Vector2{std::cos(a), std::sin(a)} * c.S(0.27f));
    }
    // The fan's centre is raised to 0.4 so that it lies inside the dome and not on its base line
    // at 0.3.
    g.FillStarShaped(c.P(0.5f, 0.4f), half, Tinted(dome, tint));
    g.FillRoundedRect(c.R(0.15f, 0.1f, 0.85f, 0.3f), c.S(0.05f),
                      Tinted(Color::Bytes(60, 60, 70), tint));
}

void Vehicle(UiGeometry& g, const Canvas& c, Color tint, Color paint, bool truck) {
    const Color dark = Tinted(Color::Bytes(30, 30, 34), tint);
    if (truck) {
        // The truck is a tall load box and a lower cab meeting at x 0.68, whereas the car is a low
        // body with a cabin overlapping it between y 0.45 and 0.52.
        g.FillRoundedRect(c.R(0.05f, 0.28f, 0.68f, 0.72f), c.S(0.04f), Tinted(paint, tint));
        g.FillRoundedRect(c.R(0.68f, 0.28f, 0.95f, 0.6f), c.S(0.06f), Tinted(paint, tint));
    } else {
        g.FillRoundedRect(c.R(0.05f, 0.28f, 0.95f, 0.52f), c.S(0.08f), Tinted(paint, tint));
        g.FillRoundedRect(c.R(0.25f, 0.45f, 0.72f, 0.7f), c.S(0.08f), Tinted(paint, tint));
    }
    // The wheels come after the body because they overlap its lower edge: they reach up to 0.38,
    // and the body starts at 0.28.
    g.FillCircle(c.P(0.25f, 0.27f), c.S(0.11f), dark);
    g.FillCircle(c.P(0.75f, 0.27f), c.S(0.11f), dark);
}

void Slash(UiGeometry& g, const Canvas& c, Color tint) {
    const Vector2 line[2] = {c.P(0.12f, 0.12f), c.P(0.88f, 0.88f)};
    g.StrokeLine(line, c.S(0.1f), Tinted(Color::Bytes(230, 30, 30), tint));
}

}  // namespace

void UiGeometry::Sprite(SpriteId sprite, Rect r, Color tint, bool preserveAspect) {
    // Plain rects and panels are exempt, since they are meant to stretch over the whole rect even
    // when the caller asks to keep the aspect.
    if (preserveAspect && sprite != SpriteId::None && sprite != SpriteId::RoundedPanel) {
        const float side = Mathf::Min(r.width, r.height);
        // The square is centred: a 200 by 100 rect at the origin becomes 100 by 100 at (50, 0).
        r = {r.center().x - side / 2, r.center().y - side / 2, side, side};
    }
    const Canvas c{r};
    UiGeometry& g = *this;
    const Color gold = Tinted(Color::Bytes(255, 200, 40), tint);
    const Color goldRim = Tinted(Color::Bytes(200, 120, 20), tint);
    switch (sprite) {
        case SpriteId::None:
            g.FillRect(r, tint);
            break;
        case SpriteId::RoundedPanel:
            // Corners take a quarter of the shorter side up to 16 pixels: a panel 40 high gets 10,
            // and from 64 upwards the radius stays 16.
            g.FillRoundedRect(r, Mathf::Min(16.0f, Mathf::Min(r.width, r.height) * 0.25f), tint);
            break;
        case SpriteId::Star:
            // The clear rim makes Star skip its border layer.
            Star(g, c, tint, Color::clear());
            break;
        case SpriteId::WhiteStar:
            Star(g, c, tint, Tinted(Color::Bytes(150, 150, 160), tint));
            break;
        case SpriteId::YellowStar:
            Star(g, c, gold, goldRim);
            break;
        case SpriteId::BottleFull:
        case SpriteId::BottleEmpty: {
            const bool full = sprite == SpriteId::BottleFull;
            const Color glass = Tinted(Color::Bytes(200, 225, 235, full ? 255 : 110), tint);
            g.FillRoundedRect(c.R(0.26f, 0.04f, 0.74f, 0.66f), c.S(0.1f), glass);
            g.FillRoundedRect(c.R(0.41f, 0.6f, 0.59f, 0.88f), c.S(0.03f), glass);
            g.FillRoundedRect(c.R(0.38f, 0.86f, 0.62f, 0.97f), c.S(0.03f),
                              Tinted(Color::Bytes(200, 40, 40, full ? 255 : 120), tint));
            // The filling goes on after the glass and is inset by 0.04 at the sides and bottom, so
            // a glass border stays visible around it.
            if (full) {
                g.FillRoundedRect(c.R(0.3f, 0.08f, 0.7f, 0.5f), c.S(0.08f),
                                  Tinted(Color::Bytes(60, 190, 90), tint));
            }
            break;
        }
        case SpriteId::Lock: {
            std::vector<Vector2> arc;
            for (int i = 0; i <= 12; ++i) {
                const float a = Mathf::PI * static_cast<float>(i) / 12;
                arc.push_back(c.P(0.5f, 0.52f) + Vector2{std::cos(a), std::sin(a)} * c.S(0.22f));
            }
            // The shackle is drawn before the body, whose top at 0.55 covers the arc's ends at
            // 0.52.
            g.StrokeLine(arc, c.S(0.09f), Tinted(Color::Bytes(170, 175, 185), tint));
            g.FillRoundedRect(c.R(0.18f, 0.05f, 0.82f, 0.55f), c.S(0.08f), gold);
            g.FillCircle(c.P(0.5f, 0.33f), c.S(0.07f), Tinted(Color::Bytes(90, 60, 20), tint));
            break;
        }
        case SpriteId::Coin:
            g.FillCircle(c.P(0.5f, 0.5f), c.S(0.48f), goldRim);
            g.FillCircle(c.P(0.5f, 0.5f), c.S(0.4f), gold);
            g.FillCircle(c.P(0.5f, 0.5f), c.S(0.22f), Tinted(Color::Bytes(255, 225, 110), tint));
            break;
        case SpriteId::Diamond: {
            // These points run clockwise, unlike the circles; FillStarShaped works out the
            // direction itself, so the rim still faces outwards.
            const Vector2 gem[5] = {c.P(0.27f, 0.85f), c.P(0.73f, 0.85f), c.P(0.96f, 0.6f),
                                    c.P(0.5f, 0.06f), c.P(0.04f, 0.6f)};
            g.FillStarShaped(c.P(0.5f, 0.55f), gem, Tinted(Color::Bytes(60, 180, 250), tint));
            const Vector2 facet[4] = {c.P(0.3f, 0.82f), c.P(0.7f, 0.82f), c.P(0.86f, 0.62f),
                                      c.P(0.14f, 0.62f)};
            g.FillStarShaped(c.P(0.5f, 0.72f), facet, Tinted(Color::Bytes(170, 230, 255), tint));
            break;
        }
        case SpriteId::SirenOn:
        case SpriteId::SirenOff:
            Siren(g, c, tint, sprite == SpriteId::SirenOn);
            break;
        case SpriteId::ArrowLeft:
            Arrow(g, c, tint, {-1, 0});
            break;
        case SpriteId::ArrowRight:
            Arrow(g, c, tint, {1, 0});
            break;
        case SpriteId::ArrowUp:
            Arrow(g, c, tint, {0, 1});
            break;
        case SpriteId::ArrowDown:
            Arrow(g, c, tint, {0, -1});
            break;
        case SpriteId::Checkmark: {
            const Vector2 tick[3] = {c.P(0.12f, 0.5f), c.P(0.4f, 0.2f), c.P(0.88f, 0.8f)};
            g.StrokeLine(tick, c.S(0.14f), tint);
            break;
        }
        case SpriteId::Circle:
            g.FillCircle(c.P(0.5f, 0.5f), c.S(0.5f), tint);
            break;
        case SpriteId::TimeTrialMissionIcon: {
            g.FillCircle(c.P(0.5f, 0.5f), c.S(0.46f), Tinted(Color::Bytes(60, 70, 90), tint));
            g.FillCircle(c.P(0.5f, 0.5f), c.S(0.38f), Tinted(Color::white(), tint));
            // One line bent at the clock's centre makes both hands, and the stretched segment ends
            // close the joint.
            const Vector2 hands[3] = {c.P(0.5f, 0.8f), c.P(0.5f, 0.5f), c.P(0.72f, 0.4f)};
            g.StrokeLine(hands, c.S(0.07f), Tinted(Color::Bytes(40, 40, 50), tint));
            break;
        }
        case SpriteId::NoSirenMissionIcon:
            Siren(g, c, tint, true);
            Slash(g, c, tint);
            break;
        case SpriteId::NoAccidentMissionIcon:
            Vehicle(g, c, tint, Color::Bytes(90, 140, 220), false);
            Slash(g, c, tint);
            break;
        case SpriteId::WithFireTruckMissionIcon:
            Vehicle(g, c, tint, Color::Bytes(220, 30, 30), true);
            break;
        case SpriteId::WithAmbulanceMissionIcon:
            Vehicle(g, c, tint, Color::Bytes(245, 245, 245), true);
            // Two bars crossing at (0.36, 0.48) form the cross on the load box; they follow
            // Vehicle so that its paint does not cover them.
            g.FillRect(c.R(0.28f, 0.45f, 0.44f, 0.51f), Tinted(Color::Bytes(220, 30, 30), tint));
            g.FillRect(c.R(0.33f, 0.4f, 0.39f, 0.56f), Tinted(Color::Bytes(220, 30, 30), tint));
            break;
        case SpriteId::WithEmergencyCarMissionIcon:
            Vehicle(g, c, tint, Color::Bytes(250, 150, 30), false);
            break;
        case SpriteId::WithPoliceCarMissionIcon:
            Vehicle(g, c, tint, Color::Bytes(30, 70, 200), false);
            g.FillRect(c.R(0.25f, 0.33f, 0.72f, 0.44f), Tinted(Color::white(), tint));
            break;
    }
}

}  // namespace rd
