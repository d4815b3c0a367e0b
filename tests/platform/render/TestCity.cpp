// TestCity: lays out the road, the kerbs, blocks of buildings, traffic and the camera.
#include "TestCity.hpp"

#include <cstdint>

#include "platform/render/BlobShadow.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/ModelKit.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/TestVehicle.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/UiBuilder.hpp"

namespace rd::test {

namespace {

// Lane width; the road, dashes, traffic and player positions all derive from it.
constexpr float kLane = 3.5f;
// Four lanes of 3.5 give a road from x = -7 to x = 7; kerbs, buildings and clutter are placed
// outward from this edge.
constexpr float kRoadHalf = 2 * kLane;
constexpr float kLength = 600;

// Its own generator, so building the test scene leaves the game's Random untouched.
class Random {
  public:
    // The seed must not be zero: the shifts and xors in Next would then return zero for good.
    explicit Random(std::uint32_t seed) : state_(seed) {}
    // Both ends can come up, because the remainder runs from 0 to 10000. With 8 and 42, a
    // remainder of 5000 gives 25. Pass two floats; two ints pick the overload below, which leaves
    // out its upper end.
    float Range(float min, float max) { return min + (max - min) * (Next() % 10001) / 10000.0f; }
    // Needs maxExclusive greater than min, since equal bounds would divide by zero. Range(0, 5)
    // yields 0 to 4, which fits an array of five.
    int Range(int min, int maxExclusive) {
        return min + static_cast<int>(Next() % static_cast<std::uint32_t>(maxExclusive - min));
    }

  private:
    // A 32-bit xorshift step: each line works on the result of the one before, so changing their
    // order or the shift counts changes the whole scene.
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    std::uint32_t state_;
};

void BuildRoad(Transform* city) {
    // Centred on z = 260, the 600 of length reaches from -40, well behind the camera, to 560.
    Part(city, "Road", PrimitiveType::Plane, {0, 0, kLength / 2 - 40}, {kRoadHalf * 2, 1, kLength},
         TestCityColors::road);
    // Lies 0.02 under the road, while the painted lines lie 0.01 above it; surfaces at the same
    // height would flicker through each other.
    Part(city, "Ground", PrimitiveType::Plane, {0, -0.02f, kLength / 2 - 40}, {400, 1, kLength},
         Color::Bytes(96, 128, 74));
    for (float side : {-1.0f, 1.0f}) {
        // Centred 2 beyond the road edge and 4 wide, so it covers 7 to 11 on each side and meets
        // the asphalt without a gap.
        Part(city, "Kerb", PrimitiveType::Box, {side * (kRoadHalf + 2), 0.1f, kLength / 2 - 40},
             {4, 0.2f, kLength}, Color::Bytes(168, 166, 160));
        Part(city, "EdgeLine", PrimitiveType::Plane,
             {side * (kRoadHalf - 0.3f), 0.01f, kLength / 2 - 40}, {0.15f, 1, kLength},
             Color::Bytes(236, 236, 230));
    }
    Part(city, "CentreLine", PrimitiveType::Plane, {0, 0.01f, kLength / 2 - 40},
         {0.25f, 1, kLength}, Color::Bytes(240, 200, 40));
    // Dashes 3 long start every 9, leaving gaps of 6. The lines at x = -3.5 and 3.5 part the two
    // lanes on either side of the centre line.
    for (float z = -40; z < kLength - 40; z += 9) {
        for (float x : {-kLane, kLane}) {
            Part(city, "LaneDash", PrimitiveType::Plane, {x, 0.01f, z}, {0.15f, 1, 3},
                 Color::Bytes(236, 236, 230));
        }
    }
}

// Each tower draws height, depth and facade in that order. An added or moved draw shifts every
// later tower, and the traffic and clutter that use the same generator.
void BuildBlocks(Transform* city, int rows, Random& random) {
    const Color facades[] = {Color::Bytes(178, 120, 92), Color::Bytes(200, 190, 170),
                             Color::Bytes(120, 140, 160), Color::Bytes(150, 160, 150),
                             Color::Bytes(210, 170, 120)};
    for (int row = 0; row < rows; ++row) {
        for (float side : {-1.0f, 1.0f}) {
            const float height = random.Range(8.0f, 42.0f);
            const float depth = random.Range(10.0f, 16.0f);
            const Color facade = facades[random.Range(0, 5)];
            // Adding half the depth keeps the road-facing wall at 11.5 from the middle whatever
            // the depth: a depth of 10 puts the centre at 16.5. Half the height puts the base on
            // the ground, and rows 14 apart leave gaps of 2 between towers 12 long.
            const Vector3 centre{side * (kRoadHalf + 4.5f + depth / 2), height / 2, row * 14.0f};
            Part(city, "Tower", PrimitiveType::Box, centre, {depth, height, 12}, facade);
            // Window bands on the side facing the road.
            for (float y = 3; y < height - 1; y += 3.2f) {
                // Subtracting side * depth / 2 leads back to the wall nearest the road on both
                // sides, so half of the 0.1 thickness stands out from it. A tower 8 high gets
                // bands at 3 and 6.2; the next, at 9.4, would be above its limit of 7.
                Part(city, "Windows", PrimitiveType::Box,
                     {centre.x - side * depth / 2, y, centre.z}, {0.1f, 1.3f, 10.5f},
                     Color::Bytes(60, 78, 96));
            }
        }
    }
}

void BuildTraffic(Transform* city, int cars, Random& random) {
    const Color paints[] = {Color::Bytes(235, 190, 30),  Color::Bytes(30, 90, 180),
                            Color::Bytes(240, 240, 240), Color::Bytes(40, 40, 44),
                            Color::Bytes(150, 20, 30),   Color::Bytes(90, 150, 90)};
    for (int i = 0; i < cars; ++i) {
        VehicleShape shape;
        shape.body = shape.cabin = paints[random.Range(0, 6)];
        const int lane = random.Range(0, 4);
        GameObject* car = BuildVehicle(shape, "Traffic", city);
        // Lanes 0 to 3 become x = -5.25, -1.75, 1.75 and 5.25. Each car has its own z, 11 after
        // the last, so two cars in one lane cannot overlap at the default length of 4.3.
        car->transform()->SetLocalPosition({(lane - 1.5f) * kLane, 0, 14.0f + i * 11.0f});
        // The model faces +z, so the cars on the negative side are turned round to come towards
        // the camera.
        if (lane < 2) car->transform()->SetLocalEulerAngles({0, 180, 0});
    }
}

}  // namespace

// Changes the current render settings and does not put them back. The sun and the camera are
// created without the city as parent, so removing the city alone leaves them.
GameObject* BuildTestCity(const TestCityOptions& options) {
    RenderSettings& settings = RenderSettings::current();
    settings.skyTopColor = TestCityColors::skyTop;
    settings.skyHorizonColor = TestCityColors::skyHorizon;
    // Fog in the horizon's colour lets the far end of the road fade into the sky.
    settings.fogColor = TestCityColors::skyHorizon;
    settings.fogStartDistance = 80;
    // Fog is complete at 360, before the camera's far plane at 500, so the cut there does not
    // show.
    settings.fogEndDistance = 360;

    // The fixed seed gives the same scene for the same options. Blocks, traffic and clutter share
    // the generator in turn, so another number of building rows also changes the cars.
    Random random(11);
    GameObject* city = GameObject::Create("City");
    BuildRoad(city->transform());
    BuildBlocks(city->transform(), options.buildingRows, random);
    BuildTraffic(city->transform(), options.trafficCars, random);
    for (int i = 0; i < options.extraBoxes; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        // Sides alternate, starting at negative x, with centres 7.8 to 10.8 from the middle, over
        // the kerb. The braces fix the order of the draws: x before z.
        Part(city->transform(), "Clutter", PrimitiveType::Box,
             {side * random.Range(kRoadHalf + 0.8f, kRoadHalf + 3.8f), 0.6f,
              random.Range(-20.0f, 500.0f)},
             {0.8f, 1.2f, 0.8f}, Color::Bytes(120, 100, 80));
    }

    VehicleShape player;
    player.body = player.cabin = Color::Bytes(250, 250, 250);
    player.stripe = Color::Bytes(220, 30, 30);
    player.lightBar = true;
    player.length = 5.2f;
    player.bodyHeight = 1.2f;
    player.cabinHeight = 0.8f;
    GameObject* car = BuildVehicle(player, "Player", city->transform());
    // Sets the player at x = 1.75, the inner lane of those heading along +z. Its nose ends at z =
    // 2.6, clear of the first traffic car at 14.
    car->transform()->SetLocalPosition({kLane / 2, 0, 0});

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();

    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    // Shares the player's x, so the car stays in the middle of the view.
    camera->transform()->SetPosition({kLane / 2, 4.2f, -9.5f});
    camera->transform()->SetEulerAngles({13, 0, 0});
    Camera* lens = camera->AddComponent<Camera>();
    lens->SetFieldOfView(55);
    lens->SetFarClipPlane(500);
    return camera;
}

void BuildTestHud(int labels) {
    UiNode canvas = MakeCanvas("Hud");
    UiNode score = canvas.AddPanel("Score", Color::Bytes(16, 24, 40, 200));
    score.Anchor({0, 1}).At(20, -20).Size(300, 70);
    score.AddLabel("Text", "SCORE 12340", 40).Stretch(8).Tint(Color::white());
    UiNode timer = canvas.AddPanel("Timer", Color::Bytes(16, 24, 40, 200));
    timer.Anchor({1, 1}).At(-20, -20).Size(170, 70);
    timer.AddLabel("Text", "01:23", 44).Stretch(8).Tint(Color::Bytes(255, 210, 60));
    float x = 40;
    for (const SpriteName& sprite : Sprites::all()) {
        // Skipped before x advances, so the missing icon leaves no gap in the strip.
        if (sprite.id == SpriteId::None) continue;
        UiNode icon = canvas.AddImage(std::string(sprite.name), sprite.name);
        icon.Anchor({0, 0}).At(x, 30).Size(46, 46);
        // One icon is cut to 70 percent of a circle, so the strip also covers radial filling; the
        // fuel bar below covers the horizontal kind.
        if (sprite.id == SpriteId::Coin) {
            Image* image = icon.Get<Image>();
            image->SetType(Image::Type::Filled);
            image->SetFillMethod(FillMethod::Radial360);
            image->SetFillAmount(0.7f);
        }
        x += 50;
    }
    UiNode bar = canvas.AddImage("Fuel", "none", Color::Bytes(60, 200, 90));
    bar.Anchor({0.5f, 1}).At(0, -40).Size(360, 22);
    bar.Get<Image>()->SetType(Image::Type::Filled);
    bar.Get<Image>()->SetFillMethod(FillMethod::Horizontal);
    bar.Get<Image>()->SetFillAmount(0.6f);
    for (int i = 0; i < labels; ++i) {
        // Six labels to a row, 200 apart, with rows 40 apart: label 7 lands in column 1 of row 1,
        // at (240, 160).
        canvas.AddLabel("Label", "Lane " + std::to_string(i), 18)
            .Anchor({0, 0})
            .At(40 + (i % 6) * 200, 120 + (i / 6) * 40)
            .Size(180, 30);
    }
}

}  // namespace rd::test
