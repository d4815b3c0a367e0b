// CarModels: a fire truck is a cab and body with a ladder or a hose reel, an ambulance a white box
// with a red stripe, an emergency car an orange estate, a police car a blue-and-white saloon; the
// tier shows in the trim colour and in extra lamps.
#include "scenes/CarModels.hpp"

#include <array>

#include "scenes/ModelKit.hpp"

namespace rd {

namespace {

using P = PrimitiveType;

constexpr Color kHub = Color::Bytes(180, 180, 190);
constexpr Color kTaillamp = Color::Bytes(220, 20, 20);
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
    Lamps(body, 2.42f, -2.47f, 0.75f, tier);
}

void SaloonBody(Transform* body, Color paint, Color doors, float cabinLength, int tier) {
    Part(body, "Hull", P::Box, {0, 0.7f, 0}, {2, 0.7f, 5}, paint);
    Part(body, "Doors", P::Box, {0, 0.72f, -0.1f}, {2.02f, 0.5f, 2.0f}, doors);
    Part(body, "Cabin", P::Box, {0, 1.35f, -0.35f}, {1.8f, 0.6f, cabinLength}, paint);
    TurnedPart(body, "Windscreen", P::Wedge, {0, 1.35f, -0.35f + cabinLength / 2 + 0.4f},
               {1.78f, 0.6f, 0.8f}, {0, 0, 0}, kGlass);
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
    switch (kind) {
        case Kind::FireTruck:
            FireTruck(body, top, tier);
            break;
        case Kind::Ambulance:
            TruckBody(body, Color::Bytes(245, 245, 240), Color::Bytes(220, 30, 30), 1.3f, 1.9f,
                      tier);
            LightBar(top, 2.4f, kSirenRed, kSirenBlue, tier);
            break;
        case Kind::EmergencyCar:
            SaloonBody(body, Color::Bytes(250, 130, 20), Color::white(), 2.9f, tier);
            LightBar(top, 1.7f, Color::Bytes(255, 170, 0), Color::Bytes(255, 170, 0), tier);
            break;
        case Kind::PoliceCar:
            SaloonBody(body, Color::Bytes(20, 45, 130), Color::white(), 2.2f, tier);
            LightBar(top, 1.7f, kSirenBlue, kSirenRed, tier);
            break;
    }
    return model;
}

void BuildCarModels(Transform* holder) {
    for (int car = 0; car < 16; ++car)
        BuildCarModel(holder, car);
}

}  // namespace rd
