// GameUiPictures: each city's skyline, drawn in interface shapes, and the backdrop canvas.
#include <array>

#include "menus/GameUi.hpp"
#include "menus/MenuBackdrop.hpp"
#include "menus/layout/CityMapLayout.hpp"
#include "platform/ui/Image.hpp"
#include "scenes/GameUiScreens.hpp"
#include "scenes/ModelKit.hpp"

namespace rd {

namespace {

// Builds layered pictures out of plain image blocks placed by shares of their parent, so one
// drawing fits a small card as well as the whole screen. A table holds one look per city number,
// and the drawing code reads colours, sun, landmark and building count from it. Later blocks cover
// earlier ones, so the order of the calls sets what stands in front. The backdrop builder stacks
// every picture on one canvas behind the menu, adds the dots between the map's levels, and leaves
// only the home picture open.
enum class Landmark { Spire, Needle, Tower, Mountain, None };

// One look per city, and the home picture last; positions are shares of the picture.
struct CityLook {
    const char* title;
    Color sky;
    Color glow;  // the band of sky near the horizon
    Color sun;
    Vector2 sunAt;
    float sunSize;  // share of the picture's height
    Color buildings;
    Color lights;
    Color ground;
    Landmark landmark;
    int buildingCount;
};

// Height where the ground ends and the skyline starts. Landmarks, buildings and glow all stand on
// it, and the home road has to fit below it.
constexpr float kGround = 0.14f;

// Indexed directly by city number, so the order of entries matters and the home picture's index
// must match MenuBackdrop::kHome.
const std::array<CityLook, 5> kLooks{{
    {"NEW YORK",
     Color::Bytes(40, 62, 120),
     Color::Bytes(96, 96, 160),
     Color::Bytes(240, 236, 210),
     {0.82f, 0.78f},
     0.12f,
     Color::Bytes(24, 30, 52),
     Color::Bytes(255, 214, 120),
     Color::Bytes(36, 40, 52),
     Landmark::Spire,
     22},
    {"DUBAI",
     Color::Bytes(226, 136, 70),
     Color::Bytes(250, 190, 110),
     Color::Bytes(255, 236, 150),
     {0.25f, 0.62f},
     0.2f,
     Color::Bytes(110, 66, 52),
     Color::Bytes(255, 230, 170),
     Color::Bytes(214, 176, 112),
     Landmark::Needle,
     16},
    {"TORONTO",
     Color::Bytes(28, 96, 130),
     Color::Bytes(70, 150, 170),
     Color::Bytes(230, 245, 250),
     {0.15f, 0.8f},
     0.1f,
     Color::Bytes(18, 44, 64),
     Color::Bytes(170, 230, 255),
     Color::Bytes(26, 74, 116),
     Landmark::Tower,
     20},
    {"CAPE TOWN",
     Color::Bytes(96, 170, 226),
     Color::Bytes(170, 214, 240),
     Color::Bytes(255, 250, 210),
     {0.7f, 0.8f},
     0.14f,
     Color::Bytes(70, 84, 110),
     Color::Bytes(255, 255, 255),
     Color::Bytes(48, 120, 84),
     Landmark::Mountain,
     18},
    {"",
     Color::Bytes(14, 20, 42),
     Color::Bytes(40, 40, 86),
     Color::Bytes(230, 230, 240),
     {0.86f, 0.62f},
     0.09f,
     Color::Bytes(28, 34, 62),
     Color::Bytes(255, 200, 90),
     Color::Bytes(34, 36, 44),
     Landmark::None,
     26},
}};

// A rectangle between two points given as shares of the parent.
UiNode Block(UiNode parent, std::string name, Vector2 from, Vector2 to, Color color,
             std::string_view sprite = "none") {
    // With the anchors at both corners, a size of zero means no extra beyond them: the block fills
    // exactly the given shares and stretches with its parent.
    UiNode block = parent.AddImage(std::move(name), sprite, color).Anchors(from, to).Size(0, 0);
    // Pictures must not catch presses meant for the controls they decorate.
    block.Get<Image>()->SetRaycastTarget(false);
    return block;
}

// Stacked pieces share their edges, as in the needle: 0.55, 0.72, 0.86, 0.94. A change to one
// height needs the next piece moved too.
void DrawLandmark(UiNode picture, const CityLook& look) {
    const Color c = look.buildings;
    switch (look.landmark) {
        case Landmark::Spire:
            Block(picture, "Spire", {0.44f, kGround}, {0.5f, 0.72f}, c);
            Block(picture, "SpireTop", {0.465f, 0.72f}, {0.475f, 0.84f}, c);
            break;
        case Landmark::Needle:
            Block(picture, "Needle1", {0.56f, kGround}, {0.62f, 0.55f}, c);
            Block(picture, "Needle2", {0.57f, 0.55f}, {0.61f, 0.72f}, c);
            Block(picture, "Needle3", {0.582f, 0.72f}, {0.598f, 0.86f}, c);
            Block(picture, "Needle4", {0.588f, 0.86f}, {0.592f, 0.94f}, c);
            break;
        case Landmark::Tower:
            Block(picture, "Shaft", {0.63f, kGround}, {0.65f, 0.86f}, c);
            // Starts at 0.6, above the tallest possible building (0.56), so the skyline drawn
            // later can't hide it.
            Block(picture, "Pod", {0.615f, 0.6f}, {0.665f, 0.66f}, c, "circle");
            Block(picture, "Antenna", {0.637f, 0.86f}, {0.643f, 0.95f}, c);
            break;
        case Landmark::Mountain:
            // Has its own colour instead of the buildings' one, so the skyline in front stays
            // readable against it.
            Block(picture, "Mountain", {0.1f, kGround}, {0.78f, 0.56f}, Color::Bytes(92, 112, 104),
                  "panel");
            Block(picture, "Slope", {0.02f, kGround}, {0.25f, 0.4f}, Color::Bytes(84, 104, 96),
                  "panel");
            break;
        case Landmark::None:
            break;
    }
}

}  // namespace

// Tints the given node as the sky and adds the rest as its children, from back to front. The city
// must be a valid index of the table, as it is not checked here.
void DrawCityPicture(UiNode picture, int city, bool withSun) {
    const CityLook& look = kLooks[static_cast<std::size_t>(city)];
    picture.Tint(look.sky);
    Block(picture, "Glow", {0, kGround}, {1, 0.42f}, look.glow.WithAlpha(0.55f));
    const float sun = look.sunSize;
    if (withSun) {
        // Horizontal shares are of the width and vertical ones of the height, so 0.3 each way
        // makes a round disc where the height is 0.6 of the width. At 1000 by 600, a size of 0.2
        // gives 120 by 120.
        Block(picture, "Sun", {look.sunAt.x - sun * 0.3f, look.sunAt.y - sun / 2},
              {look.sunAt.x + sun * 0.3f, look.sunAt.y + sun / 2}, look.sun, "circle");
    }
    DrawLandmark(picture, look);
    // Seeded by the city alone, so a city's card and its backdrop get the same skyline. Adding or
    // reordering rolls below changes it.
    SceneryDice dice(static_cast<std::uint32_t>(11 + city));
    const float width = 1.0f / static_cast<float>(look.buildingCount);
    for (int i = 0; i < look.buildingCount; ++i) {
        const float x0 = width * static_cast<float>(i) + dice.Between(-0.01f, 0.004f);
        // With 16 buildings a slot is 0.0625 wide and a building about 0.047 to 0.069, so
        // neighbours may leave a gap or overlap.
        const float x1 = x0 + width * dice.Between(0.75f, 1.1f);
        // Tops fall between 0.24 and 0.56 of the picture.
        const float top = kGround + dice.Between(0.1f, 0.42f);
        UiNode building = Block(picture, "Building" + std::to_string(i), {x0, kGround}, {x1, top},
                                look.buildings);
        // Two rows of lit windows near the top of every other building.
        if (i % 2 == 0) {
            // These shares are of the building, not the picture, so the windows scale with it.
            Block(building, "Lights", {0.2f, 0.7f}, {0.8f, 0.76f}, look.lights.WithAlpha(0.7f));
            Block(building, "Lights2", {0.2f, 0.52f}, {0.8f, 0.58f}, look.lights.WithAlpha(0.5f));
        }
    }
    Block(picture, "Ground", {0, 0}, {1, kGround}, look.ground);
    // Having no landmark is what marks the home picture; a city given Landmark::None would get the
    // road too.
    if (look.landmark == Landmark::None) {  // home: a road along the bottom
        Block(picture, "Road", {0, 0.03f}, {1, 0.11f}, Color::Bytes(50, 52, 60));
        for (int i = 0; i < 12; ++i) {
            const float x = static_cast<float>(i) / 12.0f;
            // Each stripe covers 0.04 of a slot of about 0.083, leaving a similar gap, and is
            // centred on the road at 0.07.
            Block(picture, "Stripe" + std::to_string(i), {x, 0.066f}, {x + 0.04f, 0.074f},
                  Color::Bytes(240, 220, 120));
        }
    }
}

void BuildBackdrop(const GameUi& menu) {
    // Order -1 puts it behind the GameUi canvas, which has 0.
    UiNode canvas = MakeCanvas("MenuBackdrop", -1);
    auto* backdrop = canvas.object()->AddComponent<MenuBackdrop>();
    backdrop->controller = &menu;
    for (int city = 0; city <= MenuBackdrop::kHome; ++city) {
        UiNode picture = canvas.AddImage("Picture" + std::to_string(city), "none").Stretch();
        // A picture's child index is its city number, so nothing may be added to the canvas ahead
        // of this loop.
        picture.ExpectIndex(city);
        // No sun or moon behind the screens: its disc, the brightest thing there, showed
        // through the see-through cards and sat on their edges wherever a screen's cards
        // reached its spot (they are placed from the middle, the disc by shares of the screen).
        DrawCityPicture(picture, city, false);
        const char* title = kLooks[static_cast<std::size_t>(city)].title;
        if (*title) {
            picture.AddLabel("CityName", title, 44)
                .Size(600, 60)
                .Anchor({0, 1})
                .At(40, -100)
                .Align(TextAnchor::MiddleLeft)
                .Shadow();
        }
        // Home alone starts open, so the pictures don't cover one another at first.
        if (city != MenuBackdrop::kHome) picture.Closed();
    }
    // Dots along the way from each level to the next, between the buttons.
    UiNode road = canvas.AddEmpty("MapRoad").Stretch().ExpectIndex(MenuBackdrop::kMapRoad);
    constexpr int kDots = 5;
    // Stops one short, because the last level has no next one to lead to.
    for (int level = 0; level + 1 < citymap::kLevelCount; ++level) {
        const Vector2 a = LevelSpot(level);
        const Vector2 b = LevelSpot(level + 1);
        for (int d = 1; d <= kDots; ++d) {
            // Runs from 1/6 to 5/6, leaving out both ends, where the buttons sit. Between x 0 and
            // 120 the dots land at 20, 40, 60, 80 and 100.
            const float t = static_cast<float>(d) / (kDots + 1);
            road.AddImage("Dot", "circle", Color::Bytes(255, 255, 255, 200))
                .Size(16, 16)
                .At(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t)
                .Get<Image>()
                ->SetRaycastTarget(false);
        }
    }
    road.Closed();
}

}  // namespace rd
