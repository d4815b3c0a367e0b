// CarModels: a fire truck is a cab and body with a ladder or a hose reel and lockers, an ambulance
// a white box with a stretcher door and red crosses, an emergency car an orange estate with roof
// rails and chevrons, a police car a blue-and-white saloon with a push bar; the tier shows in the
// trim colour, in extra lamps and in each kind's own extras.
#include "scenes/CarModels.hpp"

#include <array>

#include "menus/layout/CarModelLayout.hpp"
#include "platform/core/ChildIndex.hpp"
#include "scenes/ModelKit.hpp"
#include "scenes/SceneryTextures.hpp"

namespace rd {

namespace {

using P = PrimitiveType;

constexpr Color kHub = Color::Bytes(180, 180, 190);
constexpr Color kGrille = Color::Bytes(34, 34, 38);
constexpr Color kTaillamp = Color::Bytes(220, 20, 20);
constexpr Color kCrossRed = Color::Bytes(215, 25, 30);
constexpr Color kSirenRed = Color::Bytes(255, 30, 30);
constexpr Color kSirenBlue = Color::Bytes(40, 90, 255);
constexpr std::array<Color, 4> kTierTrim{Color::Bytes(200, 200, 205), Color::Bytes(250, 250, 250),
                                         Color::Bytes(30, 30, 34), Color::Bytes(230, 180, 40)};

enum class Kind { FireTruck, Ambulance, EmergencyCar, PoliceCar };

void Lamps(Transform* body, float frontZ, float backZ, float height, int tier) {
    for (float x : {-0.7f, 0.7f}) {
        Part(body, "Headlamp", P::Box, {x, height, frontZ}, {0.35f, 0.18f, 0.05f}, kHeadlamp, true);
        Part(body, "Taillamp", P::Box, {x, height, backZ}, {0.35f, 0.15f, 0.05f}, kTaillamp, true);
    }
    if (tier >= 2) {  // fog lamps on the better tiers
        for (float x : {-0.45f, 0.45f}) {
            Part(body, "FogLamp", P::Box, {x, 0.45f, frontZ}, {0.2f, 0.1f, 0.05f}, kHeadlamp, true);
        }
    }
}

void TruckBody(Transform* body, Color paint, Color stripe, float cabHeight, float boxHeight,
               int tier) {
    Part(body, "Cab", P::Box, {0, 0.45f + cabHeight / 2, 1.65f}, {2, cabHeight, 1.5f}, paint);
    Part(body, "Windscreen", P::Box, {0, 0.55f + cabHeight * 0.72f, 2.41f},
         {1.7f, cabHeight * 0.38f, 0.04f}, kGlass);
    Part(body, "Box", P::Box, {0, 0.45f + boxHeight / 2, -0.8f}, {2, boxHeight, 3.3f}, paint);
    for (float x : {-1.01f, 1.01f}) {
        Part(body, "Stripe", P::Box, {x, 0.9f, -0.1f}, {0.02f, 0.18f, 4.7f}, stripe);
        Part(body, "Trim", P::Box, {x, 0.55f, -0.1f}, {0.02f, 0.08f, 4.7f}, kTierTrim[tier]);
    }
    Part(body, "Bumper", P::Box, {0, 0.35f, 2.45f}, {2, 0.2f, 0.12f}, kTierTrim[tier]);
    Part(body, "Grille", P::Box, {0, 0.75f, 2.41f}, {1.0f, 0.32f, 0.04f}, kGrille);
    for (float side : {-1.0f, 1.0f}) {
        // The cab's door window, its mirror, and dark arches over the wheels.
        Part(body, "CabWindow", P::Box, {side * 1.01f, 0.55f + cabHeight * 0.72f, 1.75f},
             {0.03f, cabHeight * 0.36f, 0.8f}, kGlass);
        Part(body, "Mirror", P::Box, {side * 1.12f, 0.5f + cabHeight * 0.7f, 2.2f},
             {0.1f, 0.3f, 0.08f}, kGrille);
        for (float z : {1.6f, -1.6f}) {
            Part(body, "Arch", P::Box, {side * 1.005f, 0.86f, z}, {0.03f, 0.12f, 1.0f}, kGrille);
        }
    }
    Lamps(body, 2.42f, -2.47f, 0.75f, tier);
}

void SaloonBody(Transform* body, Color paint, Color doors, float cabinLength, int tier) {
    Part(body, "Hull", P::Box, {0, 0.7f, 0}, {2, 0.7f, 5}, paint);
    Part(body, "Doors", P::Box, {0, 0.72f, -0.1f}, {2.02f, 0.5f, 2.0f}, doors);
    Part(body, "Cabin", P::Box, {0, 1.35f, -0.35f}, {1.8f, 0.6f, cabinLength}, paint);
    TurnedPart(body, "Windscreen", P::Wedge, {0, 1.35f, -0.35f + cabinLength / 2 + 0.4f},
               {1.78f, 0.6f, 0.8f}, {0, 0, 0}, kGlass);
    TurnedPart(body, "RearWindow", P::Wedge, {0, 1.35f, -0.35f - cabinLength / 2 - 0.3f},
               {1.78f, 0.6f, 0.6f}, {0, 180, 0}, kGlass);
    for (float side : {-1.0f, 1.0f}) {
        Part(body, "SideWindow", P::Box, {side * 0.91f, 1.4f, -0.35f},
             {0.03f, 0.4f, cabinLength * 0.9f}, kGlass);
        Part(body, "Mirror", P::Box, {side * 1.08f, 1.15f, 0.95f}, {0.16f, 0.12f, 0.08f}, paint);
    }
    Part(body, "Grille", P::Box, {0, 0.62f, 2.51f}, {1.1f, 0.2f, 0.03f}, kGrille);
    Part(body, "Bumper", P::Box, {0, 0.4f, 2.5f}, {2, 0.18f, 0.1f}, kTierTrim[tier]);
    for (float x : {-1.01f, 1.01f}) {
        Part(body, "Trim", P::Box, {x, 0.98f, 0}, {0.02f, 0.06f, 4.8f}, kTierTrim[tier]);
    }
    Lamps(body, 2.5f, -2.5f, 0.85f, tier);
}

void LightBar(Transform* top, float height, Color left, Color right, int tier) {
    const float width = tier >= 1 ? 1.5f : 1.2f;
    Part(top, "LightBarBase", P::Box, {0, height, 0.9f}, {width, 0.08f, 0.35f}, kTierTrim[2]);
    Part(top, "SirenLeft", P::Box, {-width / 4, height + 0.1f, 0.9f}, {width / 2, 0.14f, 0.3f},
         left, true);
    Part(top, "SirenRight", P::Box, {width / 4, height + 0.1f, 0.9f}, {width / 2, 0.14f, 0.3f},
         right, true);
}

// A ladder lying on the body at this height, or raised by pitch degrees about its rear end.
void Ladder(Transform* top, float length, float height, float pitch) {
    Transform* ladder = Group(top, "Ladder", {0, height, -0.6f - length / 2})->transform();
    ladder->SetLocalEulerAngles({pitch, 0, 0});
    for (float x : {-0.45f, 0.45f}) {
        Part(ladder, "LadderRail", P::Box, {x, 0, length / 2}, {0.08f, 0.08f, length}, kHub);
    }
    const int rungs = static_cast<int>(length / 0.45f);
    for (int rung = 0; rung < rungs; ++rung) {
        const float z = 0.25f + static_cast<float>(rung) * (length - 0.5f) / (rungs - 1);
        Part(ladder, "LadderRung", P::Box, {0, 0, z}, {0.9f, 0.05f, 0.05f}, kHub);
    }
    if (pitch != 0) {  // the turntable it turns on
        Part(ladder, "Turntable", P::Cylinder, {0, -0.15f, 0.2f}, {1.2f, 0.2f, 1.2f}, kTierTrim[2]);
    }
}

// The four fire trucks, told apart at a glance: a short red pump truck with no ladder, a
// yellow-green rescue truck with a short ladder, a long red crew-cab truck with a long ladder,
// and a dark red and white aerial truck whose ladder is raised on its turntable.
struct FireTruckLook {
    Color paint;
    Color stripe;
    float cabHeight;
    float boxHeight;
    float ladder;  // length, 0: none
    float raise;   // ladder pitch in degrees
};
constexpr std::array<FireTruckLook, 4> kFireTrucks{{
    {Color::Bytes(205, 25, 20), Color::white(), 1.3f, 1.3f, 0, 0},
    {Color::Bytes(190, 220, 30), Color::Bytes(230, 60, 30), 1.45f, 1.6f, 2.6f, 0},
    {Color::Bytes(215, 30, 25), Color::Bytes(250, 250, 250), 1.75f, 1.75f, 4.2f, 0},
    {Color::Bytes(140, 12, 16), Color::Bytes(240, 240, 240), 1.5f, 1.9f, 4.6f, -14},
}};

void FireTruck(Transform* body, Transform* top, int tier) {
    const FireTruckLook& look = kFireTrucks[static_cast<std::size_t>(tier)];
    TruckBody(body, look.paint, look.stripe, look.cabHeight, look.boxHeight, tier);
    // Roller-shuttered lockers along both sides and across the back, over a rear step.
    const Color shutter = Color::Bytes(205, 205, 210);
    const float lockerY = 0.45f + look.boxHeight * 0.6f;
    const float lockerHeight = look.boxHeight * 0.55f;
    for (float side : {-1.0f, 1.0f}) {
        for (float z : {-0.05f, -1.05f, -2.0f}) {
            Painted(Part(body, "Locker", P::Box, {side * 1.015f, lockerY, z},
                         {0.03f, lockerHeight, 0.85f}, shutter),
                    FacadeSurface(Facade::Corrugated));
        }
    }
    Painted(Part(body, "RearLocker", P::Box, {0, lockerY, -2.46f}, {1.5f, lockerHeight, 0.03f},
                 shutter),
            FacadeSurface(Facade::Corrugated));
    Part(body, "RearStep", P::Box, {0, 0.4f, -2.55f}, {1.8f, 0.08f, 0.3f}, kTierTrim[tier]);
    if (tier == 0) {  // the pump truck's hose reel where the others carry a ladder
        TurnedPart(body, "HoseReel", P::Cylinder, {0, 0.45f + look.boxHeight + 0.3f, -1.2f},
                   {0.9f, 1.4f, 0.9f}, {0, 0, 90}, Color::Bytes(230, 230, 230));
    }
    if (tier == 2) {  // the crew cab: a second row of windows
        for (float x : {-1.01f, 1.01f}) {
            Part(body, "CrewWindow", P::Box, {x, 0.45f + look.cabHeight * 0.7f, 1.1f},
                 {0.03f, look.cabHeight * 0.3f, 0.9f}, kGlass);
        }
    }
    LightBar(top, 0.5f + look.cabHeight, kSirenRed, tier == 1 ? kSirenBlue : kSirenRed, tier);
    if (look.ladder > 0) Ladder(top, look.ladder, 0.55f + look.boxHeight, look.raise);
}

// A red cross of two bars on a face: at `at`, facing along x (side) or z (rear).
void Cross(Transform* body, Vector3 at, bool onSide, float size) {
    const Vector3 thin = onSide ? Vector3{0.03f, 0, 0} : Vector3{0, 0, 0.03f};
    const Vector3 across = onSide ? Vector3{0, size / 3, size} : Vector3{size, size / 3, 0};
    const Vector3 upright = onSide ? Vector3{0, size, size / 3} : Vector3{size / 3, size, 0};
    Part(body, "Cross", P::Box, at, across + thin, kCrossRed);
    Part(body, "Cross", P::Box, at, upright + thin, kCrossRed);
}

// The box ambulance: a stretcher's double door at the back with its windows, red crosses on
// the back and both sides, amber lamps at the box's top corners; the higher tiers' box is
// longer-looking with a second stripe.
struct AmbulanceLook {
    float box;  // the box's height
    Color stripe;
    bool beacons;   // a pair of blue beacons on the box's rear corners
    bool chequers;  // a chequered band along the sides
};
constexpr std::array<AmbulanceLook, 4> kAmbulances{{
    {1.55f, Color::Bytes(220, 30, 30), false, false},
    {1.9f, Color::Bytes(220, 30, 30), true, false},
    {1.9f, Color::Bytes(30, 80, 200), true, true},
    {2.15f, Color::Bytes(30, 160, 60), true, true},
}};

void Ambulance(Transform* body, Transform* top, int tier) {
    const AmbulanceLook& look = kAmbulances[static_cast<std::size_t>(tier)];
    const float kBox = look.box;
    TruckBody(body, Color::Bytes(245, 245, 240), look.stripe, 1.3f, kBox, tier);
    for (float x : {-0.45f, 0.45f}) {
        Part(body, "RearDoor", P::Box, {x, 0.45f + kBox / 2, -2.46f}, {0.86f, kBox * 0.9f, 0.03f},
             Color::Bytes(232, 232, 226));
        Part(body, "DoorWindow", P::Box, {x, 0.45f + kBox * 0.72f, -2.48f}, {0.6f, 0.45f, 0.02f},
             kGlass);
        Part(body, "CornerLamp", P::Box, {x * 2.05f, 0.45f + kBox - 0.08f, -2.44f},
             {0.14f, 0.14f, 0.06f}, Color::Bytes(255, 160, 20), true);
    }
    Part(body, "DoorHandle", P::Box, {0, 0.45f + kBox * 0.45f, -2.49f}, {0.3f, 0.05f, 0.02f},
         kGrille);
    Cross(body, {0, 0.45f + kBox * 0.45f, -2.5f}, false, 0.5f);
    for (float side : {-1.02f, 1.02f})
        Cross(body, {side, 0.45f + kBox * 0.62f, -0.9f}, true, 0.7f);
    for (float side : {-1.0f, 1.0f}) {
        if (look.chequers) {  // squares of the stripe's colour and yellow along the box
            for (int square = 0; square < 8; ++square) {
                Part(body, "Chequer", P::Box,
                     {side * 1.012f, 1.3f, -2.2f + static_cast<float>(square) * 0.42f},
                     {0.02f, 0.3f, 0.42f},
                     square % 2 == 0 ? look.stripe : Color::Bytes(250, 210, 20));
            }
        }
        if (look.beacons) {
            Part(top, "Beacon", P::Cylinder, {side * 0.8f, 0.55f + kBox, -2.2f},
                 {0.22f, 0.2f, 0.22f}, kSirenBlue, true);
        }
    }
    LightBar(top, 2.4f, kSirenRed, kSirenBlue, tier);
}

// The orange estate: a long roof with rails, a rear hatch with red-and-white chevrons.
void EmergencyCar(Transform* body, Transform* top, int tier) {
    // The first tier is a hatchback, the others long estates.
    SaloonBody(body, Color::Bytes(250, 130, 20), Color::white(), tier == 0 ? 2.2f : 2.9f, tier);
    if (tier >= 1) {
        for (float x : {-0.8f, 0.8f}) {
            Part(top, "RoofRail", P::Box, {x, 1.7f, -0.35f}, {0.06f, 0.06f, 2.6f}, kGrille);
        }
    }
    if (tier == 1) {  // a spare wheel on the tailgate
        TurnedPart(body, "SpareWheel", P::Cylinder, {0, 0.95f, -2.62f}, {0.7f, 0.2f, 0.7f},
                   {90, 0, 0}, kTyre);
    }
    if (tier >= 2) {  // a roof box for the kit behind the light bar; a long pod on the best
        const Vector3 size = tier == 2 ? Vector3{1.3f, 0.3f, 1.4f} : Vector3{1.7f, 0.5f, 2.4f};
        Part(top, "RoofBox", P::Box, {0, 1.7f + size.y / 2, -0.6f - size.z / 4}, size,
             tier == 2 ? kGrille : Color::white());
    }
    if (tier == 3) {  // a bull bar with two spot lamps
        Part(body, "BullBar", P::Box, {0, 0.75f, 2.62f}, {1.7f, 0.6f, 0.08f}, kGrille);
        for (float x : {-0.5f, 0.5f}) {
            Part(body, "SpotLamp", P::Cylinder, {x, 1.1f, 2.66f}, {0.22f, 0.22f, 0.22f}, kHeadlamp,
                 true);
        }
    }
    for (int band = 0; band < 4; ++band) {
        const float x = -0.75f + static_cast<float>(band) * 0.5f;
        Part(body, "Chevron", P::Box, {x, 0.55f, -2.51f}, {0.25f, 0.22f, 0.03f},
             band % 2 == 0 ? kCrossRed : Color::white());
    }
    LightBar(top, 1.7f, Color::Bytes(255, 170, 0), Color::Bytes(255, 170, 0), tier);
}

// The police saloon: a short cabin between bonnet and boot, a push bar on its nose and
// "doors" of the other colour; the better tiers carry a longer bar.
// By tier: a blue patrol car, one with a white roof, one with a push bar and a black
// interceptor with a rear spoiler.
constexpr std::array<Color, 4> kPolicePaint{Color::Bytes(20, 45, 130), Color::Bytes(20, 45, 130),
                                            Color::Bytes(24, 50, 140), Color::Bytes(22, 22, 26)};

void PoliceCar(Transform* body, Transform* top, int tier) {
    const Color paint = kPolicePaint[static_cast<std::size_t>(tier)];
    SaloonBody(body, paint, Color::white(), 2.2f, tier);
    if (tier == 1) {
        Part(top, "WhiteRoof", P::Box, {0, 1.66f, -0.35f}, {1.82f, 0.04f, 2.2f}, Color::white());
    }
    if (tier >= 2) {
        Part(body, "PushBar", P::Box, {0, 0.6f, 2.62f}, {1.3f, 0.5f, 0.08f}, kGrille);
        for (float x : {-0.5f, 0.5f}) {
            Part(body, "PushBarPost", P::Box, {x, 0.6f, 2.56f}, {0.08f, 0.5f, 0.14f}, kGrille);
        }
    }
    if (tier == 3) {
        Part(body, "Spoiler", P::Box, {0, 1.25f, -2.35f}, {1.8f, 0.06f, 0.35f}, paint);
        for (float x : {-0.7f, 0.7f}) {
            Part(body, "SpoilerPost", P::Box, {x, 1.15f, -2.35f}, {0.08f, 0.2f, 0.1f}, paint);
        }
    }
    // The boot lid: white on the unit with the push bar, so it shows from behind too.
    Part(body, "Boot", P::Box, {0, 1.08f, -1.95f}, {1.9f, 0.06f, 1.0f},
         tier == 2 ? Color::white() : Color{paint.r * 0.8f, paint.g * 0.8f, paint.b * 0.85f, 1});
    LightBar(top, 1.7f, kSirenBlue, kSirenRed, tier);
}

void Wheels(Transform* model) {
    Transform* wheels = Group(model, "Wheels")->transform();
    const Vector3 places[] = {
        {-0.92f, 0.42f, 1.6f}, {0.92f, 0.42f, 1.6f}, {-0.92f, 0.42f, -1.6f}, {0.92f, 0.42f, -1.6f}};
    for (const Vector3& at : places) {
        // The wheel node turns about its own x axis; the tyre inside lies along that axis.
        Transform* wheel = Group(wheels, "Wheel", at)->transform();
        TurnedPart(wheel, "Tyre", P::Cylinder, {}, {0.84f, 0.3f, 0.84f}, {0, 0, 90}, kTyre);
        TurnedPart(wheel, "Hub", P::Cylinder, {at.x < 0 ? -0.16f : 0.16f, 0, 0},
                   {0.4f, 0.02f, 0.4f}, {0, 0, 90}, kHub);
        Part(wheel, "Spoke", P::Box, {at.x < 0 ? -0.17f : 0.17f, 0, 0}, {0.02f, 0.5f, 0.08f},
             kTyre);
    }
}

}  // namespace

GameObject* BuildCarModel(Transform* parent, int carNumber) {
    const auto kind = static_cast<Kind>((carNumber / 4) % 4);
    const int tier = carNumber % 4;
    GameObject* model = Group(parent, "Car" + std::to_string(carNumber));
    Transform* body = Group(model->transform(), "Body")->transform();
    Wheels(model->transform());
    Transform* top = Group(model->transform(), "Top")->transform();
    // The wheels sit between the two.
    ExpectChildIndex(body->gameObject(), carmodel::kBody);
    ExpectChildIndex(top->gameObject(), carmodel::kRoof);
    switch (kind) {
        case Kind::FireTruck:
            FireTruck(body, top, tier);
            break;
        case Kind::Ambulance:
            Ambulance(body, top, tier);
            break;
        case Kind::EmergencyCar:
            EmergencyCar(body, top, tier);
            break;
        case Kind::PoliceCar:
            PoliceCar(body, top, tier);
            break;
    }
    return model;
}

void BuildCarModels(Transform* holder) {
    for (int car = 0; car < 16; ++car)
        BuildCarModel(holder, car);
}

}  // namespace rd
