// TrafficModels: saloons, hatchbacks, an estate and a taxi, two vans, a city bus and a box
// truck, in several lengths and paints; every one carries amber indicators at its four corners.
#include "scenes/TrafficModels.hpp"

#include <array>

#include "gameplay/Opponent.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/BlobShadow.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/ModelKit.hpp"

namespace rd {

namespace {

using P = PrimitiveType;

constexpr Color kHub = Color::Bytes(170, 170, 180);
constexpr Color kTaillamp = Color::Bytes(200, 20, 20);
constexpr Color kAmber = Color::Bytes(255, 160, 0);
constexpr Color kBumper = Color::Bytes(60, 60, 64);
constexpr float kSlab = 0.25f;  // height of the contact volume under the crash box

enum class Shape { Saloon, Hatchback, Estate, Van, Bus, Truck };

struct Civilian {
    const char* name;
    Shape shape;
    float width;
    float height;
    float length;
    Color paint;
    bool roofSign = false;
};

// Lengths from a 3.8 hatchback to an 11-unit bus; the pool takes them in turn.
constexpr std::array<Civilian, 10> kCivilians{{
    {"Saloon", Shape::Saloon, 1.9f, 1.45f, 4.4f, Color::Bytes(30, 80, 170)},
    {"Hatchback", Shape::Hatchback, 1.8f, 1.5f, 3.8f, Color::Bytes(200, 40, 40)},
    {"DeliveryVan", Shape::Van, 2.1f, 2.4f, 5.2f, Color::Bytes(235, 235, 230)},
    {"Estate", Shape::Estate, 2.0f, 1.7f, 4.8f, Color::Bytes(40, 120, 70)},
    {"Taxi", Shape::Saloon, 1.9f, 1.45f, 4.6f, Color::Bytes(250, 200, 20), true},
    {"CityBus", Shape::Bus, 2.5f, 3.2f, 11.0f, Color::Bytes(230, 120, 20)},
    {"SilverSaloon", Shape::Saloon, 1.9f, 1.45f, 4.4f, Color::Bytes(180, 185, 190)},
    {"BoxTruck", Shape::Truck, 2.5f, 3.4f, 8.5f, Color::Bytes(60, 70, 90)},
    {"PanelVan", Shape::Van, 2.0f, 2.2f, 4.9f, Color::Bytes(120, 30, 40)},
    {"CompactHatch", Shape::Hatchback, 1.75f, 1.5f, 3.6f, Color::Bytes(130, 200, 220)},
}};

float Half(float size) {
    return size / 2;
}

// A lamp at each corner of one side: front and rear, shown together while it blinks.
void Indicator(Transform* lights, const char* name, float side, const Civilian& c) {
    GameObject* indicator = Group(lights, name);
    const float x = side * (Half(c.width) - 0.12f);
    const float y = c.shape == Shape::Bus || c.shape == Shape::Truck ? 1.0f : 0.75f;
    Part(indicator->transform(), "Front", P::Box, {x, y, Half(c.length) + 0.02f},
         {0.2f, 0.12f, 0.04f}, kAmber, true);
    Part(indicator->transform(), "Rear", P::Box, {x, y, -Half(c.length) - 0.02f},
         {0.2f, 0.12f, 0.04f}, kAmber, true);
    indicator->SetActive(false);
}

void Lamps(Transform* body, const Civilian& c, float height) {
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (Half(c.width) - 0.4f);
        Part(body, "Headlamp", P::Box, {x, height, Half(c.length) + 0.01f}, {0.4f, 0.16f, 0.04f},
             kHeadlamp, true);
        Part(body, "Taillamp", P::Box, {x, height, -Half(c.length) - 0.01f}, {0.35f, 0.14f, 0.04f},
             kTaillamp, true);
    }
}

void CarBody(Transform* body, const Civilian& c) {
    const float hull = 0.6f;
    Part(body, "Hull", P::Box, {0, 0.35f + hull / 2, 0}, {c.width, hull, c.length}, c.paint);
    // Cabin: long and centred on a saloon, stretched to the back on an estate and a hatchback.
    const float cabinLength = c.shape == Shape::Saloon ? c.length * 0.45f : c.length * 0.55f;
    const float cabinZ = c.shape == Shape::Saloon ? -0.1f : -Half(c.length) + Half(cabinLength);
    const float cabinHeight = c.height - 0.35f - hull;
    Part(body, "Cabin", P::Box, {0, 0.35f + hull + cabinHeight / 2, cabinZ},
         {c.width - 0.15f, cabinHeight, cabinLength}, c.paint);
    Part(body, "Windscreen", P::Wedge,
         {0, 0.35f + hull + cabinHeight / 2, cabinZ + Half(cabinLength) + 0.3f},
         {c.width - 0.2f, cabinHeight, 0.6f}, kGlass);
    for (float side : {-1.0f, 1.0f}) {
        Part(body, "SideWindow", P::Box,
             {side * Half(c.width - 0.13f), 0.35f + hull + cabinHeight / 2, cabinZ},
             {0.02f, cabinHeight * 0.6f, cabinLength * 0.85f}, kGlass);
    }
    if (c.roofSign) {
        Part(body, "TaxiSign", P::Box, {0, c.height + 0.1f, cabinZ}, {0.6f, 0.2f, 0.25f},
             Color::white(), true);
    }
    for (float z : {Half(c.length), -Half(c.length)}) {
        Part(body, "Bumper", P::Box, {0, 0.4f, z}, {c.width + 0.04f, 0.16f, 0.12f}, kBumper);
    }
    Lamps(body, c, 0.75f);
}

void VanBody(Transform* body, const Civilian& c) {
    const float box = c.height - 0.35f;
    Part(body, "Box", P::Box, {0, 0.35f + box / 2, -0.3f}, {c.width, box, c.length - 0.6f},
         c.paint);
    Part(body, "Nose", P::Box, {0, 0.35f + 0.45f, Half(c.length) - 0.3f}, {c.width, 0.9f, 0.6f},
         c.paint);
    Part(body, "Windscreen", P::Wedge, {0, 0.35f + box * 0.7f, Half(c.length) - 0.4f},
         {c.width - 0.2f, box * 0.45f, 0.4f}, kGlass);
    Part(body, "Bumper", P::Box, {0, 0.4f, Half(c.length)}, {c.width + 0.04f, 0.18f, 0.12f},
         kBumper);
    Lamps(body, c, 0.8f);
}

void BusBody(Transform* body, const Civilian& c) {
    const float shell = c.height - 0.4f;
    Part(body, "Shell", P::Box, {0, 0.4f + shell / 2, 0}, {c.width, shell, c.length}, c.paint);
    for (float side : {-1.0f, 1.0f}) {
        Part(body, "Windows", P::Box, {side * (Half(c.width) + 0.01f), 0.4f + shell * 0.68f, 0},
             {0.02f, shell * 0.35f, c.length - 1.2f}, kGlass);
    }
    Part(body, "Windscreen", P::Box, {0, 0.4f + shell * 0.62f, Half(c.length) + 0.01f},
         {c.width - 0.2f, shell * 0.5f, 0.02f}, kGlass);
    Part(body, "Destination", P::Box, {0, c.height - 0.25f, Half(c.length) + 0.02f},
         {c.width * 0.7f, 0.25f, 0.02f}, kAmber, true);
    Lamps(body, c, 0.8f);
}

void TruckBody(Transform* body, const Civilian& c) {
    const float cabLength = 2.0f;
    const float cabZ = Half(c.length) - cabLength / 2;
    Part(body, "Cab", P::Box, {0, 0.45f + 1.1f, cabZ}, {c.width, 2.2f, cabLength},
         Color::Bytes(200, 200, 205));
    Part(body, "Windscreen", P::Box, {0, 2.1f, Half(c.length) + 0.01f},
         {c.width - 0.3f, 0.8f, 0.02f}, kGlass);
    const float boxLength = c.length - cabLength - 0.2f;
    Part(body, "Cargo", P::Box, {0, 0.6f + (c.height - 0.6f) / 2, -Half(c.length) + boxLength / 2},
         {c.width, c.height - 0.6f, boxLength}, c.paint);
    Part(body, "Chassis", P::Box, {0, 0.5f, 0}, {c.width * 0.8f, 0.2f, c.length - 0.2f}, kBumper);
    Lamps(body, c, 0.85f);
}

void Wheels(Transform* model, const Civilian& c) {
    Transform* wheels = Group(model, "Wheels")->transform();
    const bool heavy = c.shape == Shape::Bus || c.shape == Shape::Truck;
    const float radius = heavy ? 0.5f : 0.36f;
    const float axle = Half(c.length) - (heavy ? 1.6f : 0.9f);
    const std::array<float, 3> axles{axle, -axle, -axle + 1.3f};
    const int axleCount = c.shape == Shape::Truck ? 3 : 2;  // the truck's twin rear axle
    for (int a = 0; a < axleCount; ++a) {
        const float z = axles[static_cast<std::size_t>(a)];
        for (float side : {-1.0f, 1.0f}) {
            TurnedPart(wheels, "Tyre", P::Cylinder, {side * (Half(c.width) - 0.15f), radius, z},
                       {radius * 2, 0.3f, radius * 2}, {0, 0, 90}, kTyre);
            Part(wheels, "Hub", P::Box, {side * (Half(c.width) - 0.01f), radius, z},
                 {0.02f, radius * 0.8f, radius * 0.8f}, kHub);
        }
    }
}

GameObject* BuildCivilian(Transform* holder, const Civilian& c) {
    GameObject* vehicle = Group(holder, c.name);
    Transform* model = vehicle->transform();
    Transform* lights = Group(model, "Indicators")->transform();
    Indicator(lights, "Left", -1, c);
    Indicator(lights, "Right", 1, c);
    Transform* body = Group(model, "Body")->transform();
    switch (c.shape) {
        case Shape::Saloon:
        case Shape::Hatchback:
        case Shape::Estate:
            CarBody(body, c);
            break;
        case Shape::Van:
            VanBody(body, c);
            break;
        case Shape::Bus:
            BusBody(body, c);
            break;
        case Shape::Truck:
            TruckBody(body, c);
            break;
    }
    Wheels(model, c);

    // The crash box stands from kSlab up; the contact volume is a slab under it, so a vehicle's
    // two boxes never overlap each other and only slabs meet slabs. It is half a unit longer at
    // each end and a little narrower than the body: vehicles of one lane meet there before their
    // bodies touch, neighbouring lanes never do. Tagged like the vehicle, because the contact
    // rule asks the other volume's object for the tag.
    vehicle->AddComponent<BoxCollider>(Vector3{0, (c.height + kSlab) / 2, 0},
                                       Vector3{c.width, c.height - kSlab, c.length});
    GameObject* slab = Group(model, "ContactVolume");
    slab->SetTag("Opp");
    auto* volume = slab->AddComponent<BoxCollider>(
        Vector3{0, kSlab * 0.4f, 0}, Vector3{c.width - 0.2f, kSlab * 0.6f, c.length + 1.0f});
    volume->SetIsTrigger(true);
    auto* physicsBody = vehicle->AddComponent<Rigidbody>();
    physicsBody->SetIsKinematic(true);  // placed by its own code every frame
    vehicle->AddComponent<BlobShadow>(Vector2{c.width + 0.3f, c.length + 0.4f});
    return vehicle;
}

}  // namespace

void BuildTrafficModels(Transform* holder) {
    for (const Civilian& civilian : kCivilians)
        BuildCivilian(holder, civilian);
}

int TrafficModelCount() {
    return static_cast<int>(kCivilians.size());
}

GameObject* BuildTraffic(GameObject& playerVehicle) {
    GameObject* templates = GameObject::Create("mGO_Vehicle");
    templates->SetActive(false);  // templates never run, show or collide
    BuildTrafficModels(templates->transform());

    GameObject* traffic = GameObject::Create("Traffic");
    auto* opponent = traffic->AddComponent<Opponent>();
    opponent->mGO_Vehicle = templates;
    opponent->mGO_Player = &playerVehicle;
    if (GameObject* score = GameObject::Find("GamePlayCanvas/Controls/Score"))
        opponent->_TextScore = score->GetComponent<Text>();
    return traffic;
}

}  // namespace rd
