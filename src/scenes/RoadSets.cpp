// RoadSets: four lanes of 3.9 units centred at x = ±1.95 and ±5.85 on a 60-unit segment whose
// origin is its middle; the scenery beside them depends on the city and the style.
#include "scenes/RoadSets.hpp"

#include <array>
#include <string>

#include "gameplay/Track.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/RenderSettings.hpp"
#include "scenes/ModelKit.hpp"
#include "scenes/SceneryTextures.hpp"

namespace rd {

namespace {

using P = PrimitiveType;

constexpr float kHalf = 30;  // half a segment
constexpr Color kMarking = Color::Bytes(235, 235, 225);
constexpr Color kKerb = Color::Bytes(170, 168, 160);

struct Place {
    const char* name;
    int kilometres;
};

// Each value has its case in AddScenery, which has no default: a new value without one would leave
// the roadside bare.
enum class Scenery {
    Towers,
    MidRise,
    Park,
    Waterfront,
    Industrial,
    Houses,
    Desert,
    DesertTowers,  // slim sand-coloured towers with spires over the dunes
    LakeShore,     // a lake on one side with a beach, autumn trees on the other
};

struct CityLook {
    Color ground;
    Color roadside;  // the posts that stream past along the kerb
    float postHeight;
    std::array<Color, 3> crowns;  // the trees' leaves
    Color sidewalk;
    std::array<Color, 4> walls;
    Color accent;                   // taxis' yellow, Dubai's gold, Toronto's red, Cape Town's blue
    std::array<Scenery, 5> styles;  // by style number
    int styleCount;
    int transitionCount;
    Facade towers;  // the walls of the tall buildings
    // What the signs point to, two a gantry or bridge (left lanes, right lanes), in the order
    // of the transitions that carry them.
    std::array<Place, 6> places;
};

const std::array<CityLook, 4> kCities{{
    // New York: grey and blue towers, yellow accents.
    {Color::Bytes(80, 82, 86),
     Color::Bytes(70, 74, 80),
     4.5f,
     {Color::Bytes(60, 130, 55), Color::Bytes(70, 140, 60), Color::Bytes(50, 115, 50)},
     Color::Bytes(150, 150, 150),
     {Color::Bytes(120, 130, 145), Color::Bytes(95, 105, 125), Color::Bytes(150, 140, 130),
      Color::Bytes(70, 80, 100)},
     Color::Bytes(250, 200, 20),
     {Scenery::Towers, Scenery::MidRise, Scenery::Park, Scenery::Waterfront, Scenery::Industrial},
     5,
     2,
     Facade::Glass,
     {{{"BROOKLYN", 3},
       {"QUEENS", 6},
       {"MANHATTAN", 2},
       {"BRONX", 9},
       {"HARLEM", 5},
       {"SOHO", 1}}}},
    // Dubai: sand, slim desert towers with spires, palms, gold.
    {Color::Bytes(226, 198, 140),
     Color::Bytes(212, 175, 55),
     1.0f,
     {Color::Bytes(70, 140, 60), Color::Bytes(90, 150, 60), Color::Bytes(60, 125, 55)},
     Color::Bytes(236, 220, 184),
     {Color::Bytes(214, 196, 160), Color::Bytes(190, 205, 215), Color::Bytes(120, 160, 190),
      Color::Bytes(235, 225, 205)},
     Color::Bytes(212, 175, 55),
     {Scenery::DesertTowers, Scenery::Desert, Scenery::DesertTowers, Scenery::Waterfront,
      Scenery::Towers},
     4,
     2,
     Facade::Glass,
     {{{"DUBAI MARINA", 12},
       {"DEIRA", 5},
       {"JUMEIRAH", 4},
       {"AL BARSHA", 8},
       {"KARAMA", 7},
       {"SHARJAH", 21}}}},
    // Toronto: brick, autumn trees, the lake shore, a tall tower on the skyline.
    {Color::Bytes(120, 125, 70),
     Color::Bytes(120, 40, 35),
     3.5f,
     {Color::Bytes(220, 110, 30), Color::Bytes(190, 50, 30), Color::Bytes(230, 180, 40)},
     Color::Bytes(160, 155, 150),
     {Color::Bytes(150, 70, 50), Color::Bytes(170, 95, 70), Color::Bytes(120, 125, 135),
      Color::Bytes(185, 150, 120)},
     Color::Bytes(200, 30, 40),
     {Scenery::LakeShore, Scenery::MidRise, Scenery::Park, Scenery::LakeShore, Scenery::MidRise},
     4,
     2,
     Facade::Brick,
     {{{"SCARBOROUGH", 14},
       {"NORTH YORK", 9},
       {"ETOBICOKE", 11},
       {"DOWNTOWN", 3},
       {"YORKVILLE", 4},
       {"LESLIEVILLE", 6}}}},
    // Cape Town: colourful low houses, a flat-topped mountain behind.
    {Color::Bytes(120, 150, 90),
     Color::Bytes(235, 235, 235),
     1.2f,
     {Color::Bytes(60, 130, 55), Color::Bytes(80, 140, 60), Color::Bytes(50, 120, 70)},
     Color::Bytes(200, 190, 170),
     {Color::Bytes(240, 110, 110), Color::Bytes(250, 210, 80), Color::Bytes(110, 190, 220),
      Color::Bytes(150, 220, 130)},
     Color::Bytes(30, 110, 200),
     {Scenery::Houses, Scenery::Waterfront, Scenery::Park, Scenery::Houses, Scenery::Houses},
     4,
     4,
     Facade::Plaster,
     {{{"SEA POINT", 4},
       {"CAMPS BAY", 9},
       {"WOODSTOCK", 2},
       {"CLAREMONT", 7},
       {"GREEN POINT", 3},
       {"OBSERVATORY", 5}}}},
}};

constexpr Color kStreetLamp = Color::Bytes(255, 214, 150);

// A lamp on a post at night, its head glowing over the road.
void StreetLamp(Transform* v, float side, float z, float height) {
    Part(v, "LampArm", P::Box, {side * 7.9f, height, z}, {1.4f, 0.12f, 0.12f},
         Color::Bytes(70, 74, 80));
    Part(v, "LampHead", P::Box, {side * 7.3f, height - 0.1f, z}, {0.5f, 0.12f, 0.3f}, kStreetLamp,
         true);
}

void Road(Transform* v, const CityLook& look, bool night) {
    // The markings are painted on the asphalt: four lanes of 3.9, a dash every 12 units.
    Painted(Part(v, "Asphalt", P::Box, {0, -0.05f, 0}, {15.6f, 0.1f, 60}, kMarking),
            AsphaltSurface(15.6f, 12));
    for (float side : {-1.0f, 1.0f}) {
        Part(v, "Kerb", P::Box, {side * 8.0f, 0.1f, 0}, {0.4f, 0.3f, 60}, kKerb);
        // Plain: its paving is what the frame's budget for painted pixels could not afford.
        Part(v, "Sidewalk", P::Box, {side * 9.7f, 0.08f, 0}, {3, 0.16f, 60}, look.sidewalk);
        InBackground(Part(v, "Ground", P::Box, {side * 36, -0.1f, 0}, {50, 0.1f, 60}, look.ground));
        // Close to the road and every 12 units, so that they stream past at speed.
        for (int post = 0; post < 5; ++post) {
            const float z = -kHalf + 6 + static_cast<float>(post) * 12;
            Part(v, "Post", P::Box, {side * 8.6f, look.postHeight / 2, z},
                 {0.18f, look.postHeight, 0.18f}, look.roadside);
            if (night && post % 2 == 0) StreetLamp(v, side, z, look.postHeight);
        }
    }
}

// The windows are painted on the walls, lit at night.
void Building(Transform* v, float x, float z, float width, float depth, float height, Color wall,
              Facade facade) {
    Painted(Part(v, "Building", P::Box, {x, height / 2, z}, {width, height, depth}, wall),
            FacadeSurface(facade));
}

void Tree(Transform* v, float x, float z, float height, bool palm, Color crown) {
    Part(v, "Trunk", P::Cylinder, {x, height / 2, z}, {0.35f, height, 0.35f},
         Color::Bytes(110, 80, 50));
    if (palm) {
        // Each frond passes through the trunk's axis, so three boxes look like six leaves. Palms
        // keep this fixed green and do not use `crown`.
        for (float turn : {0.0f, 60.0f, 120.0f}) {
            TurnedPart(v, "Frond", P::Box, {x, height, z}, {3.2f, 0.12f, 0.6f}, {0, turn, 12},
                       Color::Bytes(60, 140, 60));
        }
    } else {
        // The sphere spans height - 0.5 to height + 2.5, so the trunk's top is hidden inside it.
        Part(v, "Crown", P::Sphere, {x, height + 1, z}, {3, 3, 3}, crown);
    }
}

void AddScenery(Transform* v, const CityLook& look, Scenery kind, SceneryDice& dice) {
    for (float side : {-1.0f, 1.0f}) {
        for (int slot = 0; slot < 3; ++slot) {
            const float z = -20 + static_cast<float>(slot) * 20;
            const Color wall = look.walls[static_cast<std::size_t>(dice.Pick(4))];
            const Color crown = look.crowns[static_cast<std::size_t>(dice.Pick(3))];
            switch (kind) {
                case Scenery::Towers:
                    Building(v, side * dice.Between(16, 20), z, 10, 14, dice.Between(35, 80), wall,
                             look.towers);
                    break;
                case Scenery::MidRise:
                    Building(v, side * 15, z, 8, 16, dice.Between(12, 24), wall, Facade::Brick);
                    break;
                case Scenery::Park:
                    Tree(v, side * dice.Between(12, 16), z + dice.Between(-4, 4),
                         dice.Between(3, 5), false, crown);
                    break;
                case Scenery::Desert:
                    Tree(v, side * 12.5f, z, dice.Between(5, 7), true, crown);
                    InBackground(
                        Part(v, "Dune", P::Sphere, {side * 30, -3, z}, {18, 8, 16}, look.ground));
                    break;
                case Scenery::Waterfront:
                    if (slot == 0) {
                        InBackground(Part(v, "Water", P::Box, {side * 40, -0.02f, 0},
                                          {56, 0.06f, 60}, Color::Bytes(40, 110, 170)));
                        Part(v, "Railing", P::Box, {side * 11.4f, 0.6f, 0}, {0.1f, 0.1f, 60},
                             look.accent);
                    }
                    Part(v, "Post", P::Box, {side * 11.4f, 0.3f, z}, {0.12f, 0.6f, 0.12f},
                         look.accent);
                    break;
                case Scenery::Industrial:
                    Painted(Part(v, "Warehouse", P::Box, {side * 18, 4, z}, {12, 8, 18}, wall),
                            FacadeSurface(Facade::Corrugated));
                    TurnedPart(v, "Roof", P::Wedge, {side * 18, 9, z}, {12, 2, 18}, {0, 90, 0},
                               look.accent);
                    break;
                case Scenery::DesertTowers: {
                    const float height = dice.Between(45, 95);
                    const float x = side * dice.Between(17, 22);
                    Painted(Part(v, "Tower", P::Cylinder, {x, height / 2, z}, {7, height, 7}, wall),
                            FacadeSurface(Facade::Glass));
                    Part(v, "Crown", P::Cylinder, {x, height + 2, z}, {4, 4, 4}, look.accent);
                    Part(v, "Spire", P::Cylinder, {x, height + 10, z}, {0.5f, 14, 0.5f},
                         Color::Bytes(220, 220, 225));
                    if (slot == 1) {
                        InBackground(Part(v, "Dune", P::Sphere, {side * 34, -3, z}, {20, 8, 30},
                                          look.ground));
                    }
                    break;
                }
                case Scenery::LakeShore:
                    if (side < 0) {  // the lake on the left, a beach before it
                        if (slot == 0) {
                            Part(v, "Beach", P::Box, {-13.5f, -0.04f, 0}, {4.6f, 0.08f, 60},
                                 Color::Bytes(215, 200, 160));
                            InBackground(Part(v, "Lake", P::Box, {-44, -0.03f, 0}, {58, 0.06f, 60},
                                              Color::Bytes(60, 120, 160)));
                        }
                        Part(v, "Buoy", P::Sphere, {-22 - dice.Between(0, 10), 0.3f, z},
                             {0.6f, 0.6f, 0.6f}, look.accent);
                    } else {
                        Tree(v, dice.Between(12, 15), z + dice.Between(-4, 4), dice.Between(3, 5),
                             false, crown);
                        Tree(v, dice.Between(16, 20), z + 10, dice.Between(3, 5), false, crown);
                    }
                    break;
                case Scenery::Houses:
                    Painted(Part(v, "House", P::Box, {side * 14, 2, z}, {7, 4, 9}, wall),
                            FacadeSurface(Facade::Plaster));
                    TurnedPart(v, "HouseRoof", P::Wedge, {side * 14, 4.75f, z}, {7, 1.5f, 9},
                               {0, 90, 0}, Color::Bytes(150, 60, 40));
                    break;
            }
        }
    }
}

void Landmark(Transform* v, int city) {
    if (city == 2) {  // the tall tower on Toronto's skyline, across the lake
        InBackground(Part(v, "TowerShaft", P::Cylinder, {-130, 95, 0}, {6, 190, 6},
                          Color::Bytes(200, 200, 205)));
        InBackground(Part(v, "TowerPod", P::Sphere, {-130, 120, 0}, {16, 9, 16},
                          Color::Bytes(150, 150, 160)));
        InBackground(Part(v, "TowerMast", P::Cylinder, {-130, 205, 0}, {1.5f, 30, 1.5f},
                          Color::Bytes(220, 220, 225)));
    } else if (city == 3) {  // the flat-topped mountain behind Cape Town, standing on the ground
        const Color rock = Color::Bytes(128, 140, 150);  // blue-grey with the distance
        InBackground(Part(v, "Mountain", P::Box, {150, 22, 0}, {70, 44, 61}, rock));
        for (float side : {-1.0f, 1.0f}) {  // slopes down to the ground at either flank
            InBackground(TurnedPart(v, "Slope", P::Wedge, {150 + side * 55, 22, 0}, {61, 44, 40},
                                    {0, side * 90, 0}, rock));
        }
        InBackground(Part(v, "Tablecloth", P::Box, {150, 44.6f, 0}, {70, 1.2f, 61},
                          Color::Bytes(240, 240, 245)));
    } else if (city == 1) {  // the tallest tower, a needle over Dubai's skyline
        InBackground(Part(v, "Needle", P::Cylinder, {120, 150, 0}, {9, 300, 9},
                          Color::Bytes(200, 205, 215)));
        InBackground(Part(v, "NeedleTip", P::Cylinder, {120, 320, 0}, {1.5f, 40, 1.5f},
                          Color::Bytes(230, 230, 235)));
    }
}

// A transition spans the road: a gantry, a bridge overhead, an arch or a tunnel portal.
void Transition(Transform* v, const CityLook& look, int which) {
    const Color frame = which % 2 == 0 ? look.accent : Color::Bytes(120, 120, 128);
    const float height = which >= 2 ? 9 : 7;
    for (float side : {-1.0f, 1.0f}) {
        Part(v, "Pillar", P::Box, {side * 9, height / 2, 0}, {1.2f, height, 1.2f}, frame);
    }
    const float beamDepth = which == 1 ? 8.0f : 1.5f;  // a bridge, or a gantry
    Part(v, "Beam", P::Box, {0, height, 0}, {19.2f, 1.2f, beamDepth}, frame);
    if (which <= 2) {  // one sign over each pair of lanes; the tunnel portal has none
        for (int half = 0; half < 2; ++half) {
            const Place& place = look.places[static_cast<std::size_t>(which * 2 + half)];
            Painted(Part(v, "Sign", P::Box,
                         {half == 0 ? -3.9f : 3.9f, height - 1.7f, -beamDepth / 2 - 0.06f},
                         {6, 2, 0.1f}, Color::white()),
                    SignSurface(place.name, place.kilometres));
        }
    }
    if (which == 3) {  // a tunnel portal
        Part(v, "Portal", P::Box, {0, height + 3, 0}, {24, 6, 3}, Color::Bytes(110, 105, 95));
    }
}

// Sky, haze, ambient light and sun by city; New York is driven at night, under its lit windows.
struct CityAir {
    Color sky;  // the horizon and the fog
    Color skyTop;
    Color ambient;
    float fogStart;
    float fogEnd;
    Color sun;
    float sunIntensity;
    Color windowGlow;   // black by day
    float groundLight;  // how strongly lamps light the road
};

constexpr Color kDaySun = Color::Bytes(255, 244, 214);
constexpr float kDayLamps = 0.35f;

constexpr std::array<CityAir, 4> kAir{{
    // New York by night: a deep blue sky, pale moonlight, warm windows and street lamps.
    {Color::Bytes(34, 44, 78), Color::Bytes(8, 12, 34), Color::Bytes(58, 64, 92), 150, 400,
     Color::Bytes(150, 170, 230), 0.35f, Color::Bytes(200, 150, 84), 1.0f},
    // Dubai: a warm desert haze that swallows the distance early.
    {Color::Bytes(228, 214, 184), Color::Bytes(120, 160, 205), Color::Bytes(150, 138, 120), 90, 360,
     kDaySun, 1, Color::black(), kDayLamps},
    // Toronto: a clear, cool autumn light.
    {Color::Bytes(165, 200, 230), Color::Bytes(70, 125, 200), Color::Bytes(135, 125, 120), 200, 415,
     kDaySun, 1, Color::black(), kDayLamps},
    // Cape Town: a bright sea sky.
    {Color::Bytes(140, 200, 245), Color::Bytes(40, 120, 225), Color::Bytes(125, 135, 150), 200, 415,
     kDaySun, 1, Color::black(), kDayLamps},
}};

}  // namespace

bool IsNightCity(int city) {
    return city == 0;
}

Color ApplyCityAir(int city, Light* sun) {
    const CityAir& air = kAir[static_cast<std::size_t>(city < 0 || city > 3 ? 0 : city)];
    RenderSettings& look = RenderSettings::current();
    look.fogColor = look.skyHorizonColor = air.sky;
    look.skyTopColor = air.skyTop;
    look.ambientLight = air.ambient;
    look.fogStartDistance = air.fogStart;
    look.fogEndDistance = air.fogEnd;
    look.surfaceGlow = air.windowGlow;
    look.groundLightStrength = air.groundLight;
    if (sun) {
        sun->SetColor(air.sun);
        sun->SetIntensity(air.sunIntensity);
    }
    return air.sky;
}

// The city must be 0 to 3, as it is used directly as an index. The counts are 7, 6, 6 and 8.
int RoadVariantCount(int city) {
    const CityLook& look = kCities[static_cast<std::size_t>(city)];
    return look.styleCount + look.transitionCount;
}

void BuildRoadPiece(Transform* piece, int city, int variant, std::uint32_t seed) {
    const CityLook& look = kCities[static_cast<std::size_t>(city)];
    SceneryDice dice(seed);
    Road(piece, look, IsNightCity(city));
    if (variant < look.styleCount) {
        AddScenery(piece, look, look.styles[static_cast<std::size_t>(variant)], dice);
    } else {
        AddScenery(piece, look, look.styles[0], dice);
        Transition(piece, look, variant - look.styleCount);
    }
}

// All variants are built here up front, so a segment can change its look by switching which child
// is active.
GameObject* BuildRoadSet(Transform* parent, int city) {
    GameObject* set = Group(parent, "RoadSet" + std::to_string(city));
    set->AddComponent<Track>();
    for (int s = 0; s < kRoadSegments; ++s) {
        Transform* segment = Group(set->transform(), "Segment" + std::to_string(s),
                                   {0, 0, static_cast<float>(s) * Track::trackLenth})
                                 ->transform();
        for (int variant = 0; variant < RoadVariantCount(city); ++variant) {
            GameObject* piece = Group(segment, "Variant" + std::to_string(variant));
            // The seed differs for each piece as long as the segment and variant numbers stay
            // below 16: city 2, segment 3, variant 5 gives (32 + 3) * 16 + 5 = 565.
            BuildRoadPiece(piece->transform(), city, variant,
                           static_cast<std::uint32_t>((city * 16 + s) * 16 + variant));
            // Goes into every variant of the segment, so the landmark stays in view whichever one
            // is active.
            if (s % 4 == 0) Landmark(piece->transform(), city);  // every fourth: no crowd
            piece->SetActive(variant == 0);
        }
    }
    return set;
}

}  // namespace rd
