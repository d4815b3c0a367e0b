// RoadSets: four lanes of 3.9 units centred at x = ±1.95 and ±5.85 on a 60-unit segment whose
// origin is its middle; the scenery beside them depends on the city and the style.
#include "scenes/RoadSets.hpp"

#include <array>
#include <string>

#include "gameplay/Track.hpp"
#include "scenes/ModelKit.hpp"

namespace rd {

namespace {

using P = PrimitiveType;

constexpr float kHalf = 30;  // half a segment
constexpr Color kAsphalt = Color::Bytes(58, 60, 66);
constexpr Color kMarking = Color::Bytes(235, 235, 225);
constexpr Color kKerb = Color::Bytes(170, 168, 160);

enum class Scenery { Towers, MidRise, Park, Waterfront, Industrial, Houses, Desert };

struct CityLook {
    Color ground;
    Color sidewalk;
    std::array<Color, 4> walls;
    Color accent;                   // taxis' yellow, Dubai's gold, Toronto's red, Cape Town's blue
    std::array<Scenery, 5> styles;  // by style number
    int styleCount;
    int transitionCount;
};

const std::array<CityLook, 4> kCities{{
    // New York: grey and blue towers, yellow accents.
    {Color::Bytes(80, 82, 86),
     Color::Bytes(150, 150, 150),
     {Color::Bytes(120, 130, 145), Color::Bytes(95, 105, 125), Color::Bytes(150, 140, 130),
      Color::Bytes(70, 80, 100)},
     Color::Bytes(250, 200, 20),
     {Scenery::Towers, Scenery::MidRise, Scenery::Park, Scenery::Waterfront, Scenery::Industrial},
     5,
     2},
    // Dubai: sand, glass towers, palms.
    {Color::Bytes(222, 196, 140),
     Color::Bytes(230, 215, 180),
     {Color::Bytes(120, 170, 200), Color::Bytes(200, 210, 220), Color::Bytes(90, 140, 180),
      Color::Bytes(230, 220, 200)},
     Color::Bytes(212, 175, 55),
     {Scenery::Towers, Scenery::Desert, Scenery::Park, Scenery::Waterfront, Scenery::Towers},
     4,
     2},
    // Toronto: brick, green, a tall tower on the skyline.
    {Color::Bytes(96, 130, 80),
     Color::Bytes(160, 155, 150),
     {Color::Bytes(150, 70, 50), Color::Bytes(170, 95, 70), Color::Bytes(120, 125, 135),
      Color::Bytes(185, 150, 120)},
     Color::Bytes(200, 30, 40),
     {Scenery::MidRise, Scenery::Towers, Scenery::Park, Scenery::Waterfront, Scenery::MidRise},
     4,
     2},
    // Cape Town: colourful low houses, a flat-topped mountain behind.
    {Color::Bytes(120, 150, 90),
     Color::Bytes(200, 190, 170),
     {Color::Bytes(240, 110, 110), Color::Bytes(250, 210, 80), Color::Bytes(110, 190, 220),
      Color::Bytes(150, 220, 130)},
     Color::Bytes(30, 110, 200),
     {Scenery::Houses, Scenery::Waterfront, Scenery::Park, Scenery::Houses, Scenery::Houses},
     4,
     4},
}};

void Road(Transform* v, const CityLook& look) {
    Part(v, "Asphalt", P::Box, {0, -0.05f, 0}, {15.6f, 0.1f, 60}, kAsphalt);
    for (float x : {-3.9f, 0.0f, 3.9f}) {
        for (int dash = 0; dash < 5; ++dash) {
            const float z = -kHalf + 6 + static_cast<float>(dash) * 12;
            Part(v, "LaneDash", P::Box, {x, 0.01f, z}, {0.15f, 0.02f, 4}, kMarking);
        }
    }
    for (float side : {-1.0f, 1.0f}) {
        Part(v, "EdgeLine", P::Box, {side * 7.65f, 0.01f, 0}, {0.2f, 0.02f, 60}, kMarking);
        Part(v, "Kerb", P::Box, {side * 8.0f, 0.1f, 0}, {0.4f, 0.3f, 60}, kKerb);
        Part(v, "Sidewalk", P::Box, {side * 9.7f, 0.08f, 0}, {3, 0.16f, 60}, look.sidewalk);
        Part(v, "Ground", P::Box, {side * 36, -0.1f, 0}, {50, 0.1f, 60}, look.ground);
    }
}

void Building(Transform* v, float x, float z, float width, float depth, float height, Color wall,
              Color windows) {
    Part(v, "Building", P::Box, {x, height / 2, z}, {width, height, depth}, wall);
    const float face = x < 0 ? x + width / 2 + 0.02f : x - width / 2 - 0.02f;
    for (float level = 3; level < height - 1; level += 6) {
        Part(v, "Windows", P::Box, {face, level, z}, {0.04f, 1.2f, depth * 0.8f}, windows, true);
    }
}

void Tree(Transform* v, float x, float z, float height, bool palm) {
    Part(v, "Trunk", P::Cylinder, {x, height / 2, z}, {0.35f, height, 0.35f},
         Color::Bytes(110, 80, 50));
    if (palm) {
        for (float turn : {0.0f, 60.0f, 120.0f}) {
            TurnedPart(v, "Frond", P::Box, {x, height, z}, {3.2f, 0.12f, 0.6f}, {0, turn, 12},
                       Color::Bytes(60, 140, 60));
        }
    } else {
        Part(v, "Crown", P::Sphere, {x, height + 1, z}, {3, 3, 3}, Color::Bytes(60, 130, 55));
    }
}

void AddScenery(Transform* v, const CityLook& look, Scenery kind, SceneryDice& dice) {
    const Color windows = Color::Bytes(255, 236, 170);
    for (float side : {-1.0f, 1.0f}) {
        for (int slot = 0; slot < 3; ++slot) {
            const float z = -20 + static_cast<float>(slot) * 20;
            const Color wall = look.walls[static_cast<std::size_t>(dice.Pick(4))];
            switch (kind) {
                case Scenery::Towers:
                    Building(v, side * dice.Between(16, 20), z, 10, 14, dice.Between(35, 80), wall,
                             windows);
                    break;
                case Scenery::MidRise:
                    Building(v, side * 15, z, 8, 16, dice.Between(12, 24), wall, windows);
                    break;
                case Scenery::Park:
                    Tree(v, side * dice.Between(12, 16), z + dice.Between(-4, 4),
                         dice.Between(3, 5), false);
                    break;
                case Scenery::Desert:
                    Tree(v, side * 12.5f, z, dice.Between(5, 7), true);
                    Part(v, "Dune", P::Sphere, {side * 30, -3, z}, {18, 8, 16}, look.ground);
                    break;
                case Scenery::Waterfront:
                    if (slot == 0) {
                        Part(v, "Water", P::Box, {side * 40, -0.02f, 0}, {56, 0.06f, 60},
                             Color::Bytes(40, 110, 170));
                        Part(v, "Railing", P::Box, {side * 11.4f, 0.6f, 0}, {0.1f, 0.1f, 60},
                             look.accent);
                    }
                    Part(v, "Post", P::Box, {side * 11.4f, 0.3f, z}, {0.12f, 0.6f, 0.12f},
                         look.accent);
                    break;
                case Scenery::Industrial:
                    Part(v, "Warehouse", P::Box, {side * 18, 4, z}, {12, 8, 18}, wall);
                    TurnedPart(v, "Roof", P::Wedge, {side * 18, 9, z}, {12, 2, 18}, {0, 90, 0},
                               look.accent);
                    break;
                case Scenery::Houses:
                    Part(v, "House", P::Box, {side * 14, 2, z}, {7, 4, 9}, wall);
                    TurnedPart(v, "HouseRoof", P::Wedge, {side * 14, 4.75f, z}, {7, 1.5f, 9},
                               {0, 90, 0}, Color::Bytes(150, 60, 40));
                    break;
            }
        }
    }
}

void Landmark(Transform* v, int city) {
    if (city == 2) {  // the tall tower on Toronto's skyline
        Part(v, "TowerShaft", P::Cylinder, {-150, 90, 0}, {5, 180, 5}, Color::Bytes(190, 190, 195));
        Part(v, "TowerPod", P::Sphere, {-150, 125, 0}, {14, 10, 14}, Color::Bytes(150, 150, 160));
    } else if (city == 3) {  // the flat-topped mountain behind Cape Town
        Part(v, "Mountain", P::Box, {170, 25, 0}, {120, 50, 70}, Color::Bytes(105, 115, 100));
        Part(v, "Tablecloth", P::Box, {170, 51, 0}, {118, 2, 68}, Color::Bytes(235, 235, 240));
    }
}

// A transition spans the road: a gantry, a bridge overhead, an arch or a tunnel portal.
void Transition(Transform* v, const CityLook& look, int which) {
    const Color frame = which % 2 == 0 ? look.accent : Color::Bytes(120, 120, 128);
    const float height = which >= 2 ? 9 : 7;
    for (float side : {-1.0f, 1.0f}) {
        Part(v, "Pillar", P::Box, {side * 9, height / 2, 0}, {1.2f, height, 1.2f}, frame);
    }
    Part(v, "Beam", P::Box, {0, height, 0}, {19.2f, 1.2f, which == 1 ? 8.0f : 1.5f}, frame);
    if (which == 0 || which == 2) {
        Part(v, "Sign", P::Box, {3.9f, height - 1.6f, -0.8f}, {5, 1.8f, 0.1f},
             Color::Bytes(30, 110, 60));
    }
    if (which == 3) {  // a tunnel portal
        Part(v, "Portal", P::Box, {0, height + 3, 0}, {24, 6, 3}, Color::Bytes(110, 105, 95));
    }
}

}  // namespace

int RoadVariantCount(int city) {
    const CityLook& look = kCities[static_cast<std::size_t>(city)];
    return look.styleCount + look.transitionCount;
}

GameObject* BuildRoadSet(Transform* parent, int city) {
    const CityLook& look = kCities[static_cast<std::size_t>(city)];
    GameObject* set = Group(parent, "RoadSet" + std::to_string(city));
    set->AddComponent<Track>();
    for (int s = 0; s < kRoadSegments; ++s) {
        Transform* segment = Group(set->transform(), "Segment" + std::to_string(s),
                                   {0, 0, static_cast<float>(s) * Track::trackLenth})
                                 ->transform();
        for (int variant = 0; variant < RoadVariantCount(city); ++variant) {
            GameObject* piece = Group(segment, "Variant" + std::to_string(variant));
            SceneryDice dice(static_cast<std::uint32_t>((city * 16 + s) * 16 + variant));
            Road(piece->transform(), look);
            if (variant < look.styleCount) {
                AddScenery(piece->transform(), look, look.styles[static_cast<std::size_t>(variant)],
                           dice);
            } else {
                AddScenery(piece->transform(), look, look.styles[0], dice);
                Transition(piece->transform(), look, variant - look.styleCount);
            }
            Landmark(piece->transform(), city);
            piece->SetActive(variant == 0);
        }
    }
    return set;
}

}  // namespace rd
