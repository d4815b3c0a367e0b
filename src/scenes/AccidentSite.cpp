// AccidentSite: built from primitives like everything else on the road.
#include "scenes/AccidentSite.hpp"

#include <cmath>

#include "gameplay/Flasher.hpp"
#include "scenes/ModelKit.hpp"

namespace rd {

namespace {

using P = PrimitiveType;

// Builds two groups of coloured primitives: the crash scene that closes a run and the burst of
// stars for a win. BuildAccidentSite places each vehicle as its own group under the site, so the
// part offsets in the helpers are mostly relative to that vehicle. Flashing depends on names:
// those passed to the two Flasher components have to match the names of the parts. Both builders
// return their root inactive, for the caller to show.
void CrashedCar(Transform* site, Vector3 at, float heading, Color paint) {
    Transform* car = Group(site, "CrashedCar", at)->transform();
    car->SetLocalEulerAngles({0, heading, 0});
    Part(car, "Hull", P::Box, {0, 0.7f, 0}, {2, 0.8f, 4.6f}, paint);
    TurnedPart(car, "Cabin", P::Box, {0, 1.4f, -0.3f}, {1.8f, 0.6f, 2.2f}, {0, 0, 8}, paint);
    Part(car, "Smoke", P::Sphere, {0, 2.6f, 1.6f}, {1.6f, 1.6f, 1.6f}, Color::Bytes(90, 90, 95));
}

// A car on its roof, crumpled at the front, wheels in the air.
void Wreck(Transform* site, Vector3 at) {
    Transform* car = Group(site, "Wreck", at)->transform();
    car->SetLocalEulerAngles({0, 25, 176});
    const Color paint = Color::Bytes(200, 40, 40);
    Part(car, "Hull", P::Box, {0, -0.75f, 0}, {2, 0.8f, 4.2f}, paint);
    TurnedPart(car, "Crumple", P::Wedge, {0, -0.7f, 2.4f}, {2, 0.7f, 0.8f}, {20, 0, 0}, paint);
    Part(car, "Cabin", P::Box, {0, -1.4f, -0.3f}, {1.7f, 0.5f, 2}, Color::Bytes(70, 70, 75));
    for (float x : {-0.9f, 0.9f}) {
        for (float z : {-1.4f, 1.4f}) {
            TurnedPart(car, "Tyre", P::Cylinder, {x, -0.2f, z}, {0.8f, 0.3f, 0.8f}, {0, 0, 90},
                       kTyre);
        }
    }
    // The glass hangs under the site and not under the car, so it stays flat when the car is
    // turned. It therefore adds the wreck's position itself: with at = (0.3, 0, 14) it lies at
    // (1.8, 0.02, 13).
    Part(site, "Glass", P::Box, {at.x + 1.5f, 0.02f, at.z - 1}, {1.6f, 0.02f, 1.2f},
         Color::Bytes(170, 200, 220));
}

// A police car standing guard with its light bar flashing red and blue.
void Guard(Transform* site, Vector3 at) {
    Transform* car = Group(site, "GuardCar", at)->transform();
    car->SetLocalEulerAngles({0, -20, 0});
    Part(car, "Hull", P::Box, {0, 0.7f, 0}, {2, 0.7f, 4.8f}, Color::Bytes(20, 45, 130));
    // At 2.02 wide against the hull's 2, the panel stands out 0.01 on each side, so its faces do
    // not coincide with the hull's.
    Part(car, "Doors", P::Box, {0, 0.72f, 0}, {2.02f, 0.5f, 1.8f}, Color::white());
    Part(car, "Cabin", P::Box, {0, 1.35f, -0.3f}, {1.8f, 0.6f, 2.2f}, Color::Bytes(20, 45, 130));
    Part(car, "BeaconRed", P::Box, {-0.4f, 1.75f, -0.2f}, {0.7f, 0.18f, 0.35f},
         Color::Bytes(255, 30, 30));
    Part(car, "BeaconBlue", P::Box, {0.4f, 1.75f, -0.2f}, {0.7f, 0.18f, 0.35f},
         Color::Bytes(40, 90, 255));
}

// Stars circling over the wreck, glowing in turn, as the win shows them.
void DazeStars(Transform* site, Vector3 over) {
    GameObject* daze = Group(site, "Daze", over);
    for (int i = 0; i < 8; ++i) {
        // 0.785 is about a quarter of π, so eight stars fill one circle. The height uses twice the
        // angle: star 1 sits 0.3 up, star 2 back at about 0, star 3 0.3 down.
        const float turn = static_cast<float>(i) * 0.785f;
        TurnedPart(daze->transform(), i % 2 == 0 ? "StarA" : "StarB", P::Box,
                   {2.2f * std::cos(turn), 0.3f * std::sin(turn * 2), 2.2f * std::sin(turn)},
                   {0.5f, 0.5f, 0.12f}, {0, 0, 45}, Color::Bytes(255, 215, 60));
    }
    daze->AddComponent<Flasher>("StarA", "StarB", false, 10);
}

}  // namespace

GameObject* BuildAccidentSite(Transform* parent) {
    GameObject* site = Group(parent, "AccidentPoint");
    site->SetActive(false);
    Transform* t = site->transform();
    CrashedCar(t, {-2.5f, 0, 8}, 70, Color::Bytes(60, 110, 200));
    CrashedCar(t, {2.8f, 0, 11}, -110, Color::Bytes(230, 230, 230));
    for (int i = 0; i < 6; ++i) {
        // Cones run from x = -6.5 to 6.5 in steps of 2.6. Flares start half a step later, so each
        // lies midway past its cone, the last at 7.8.
        Part(t, "Cone", P::Cylinder, {-6.5f + i * 2.6f, 0.4f, 2}, {0.4f, 0.8f, 0.4f},
             Color::Bytes(255, 110, 20));
        Part(t, "Flare", P::Sphere, {-5.2f + i * 2.6f, 0.15f, 3}, {0.25f, 0.25f, 0.25f},
             Color::Bytes(255, 60, 40), true);
    }
    Part(t, "WarningBoard", P::Box, {0, 2.5f, 0}, {6, 1.2f, 0.15f}, Color::Bytes(250, 200, 20));
    Part(t, "WarningStripe", P::Box, {0, 2.5f, -0.09f}, {5.4f, 0.3f, 0.02f},
         Color::Bytes(20, 20, 20));
    for (float x : {-3.2f, 3.2f}) {
        Part(t, "BoardLeg", P::Box, {x, 1, 0}, {0.15f, 2, 0.15f}, Color::Bytes(90, 90, 90));
    }
    Wreck(t, {0.3f, 0, 14});
    Guard(t, {-6, 0, 17});
    // The x and z are those of the wreck, so the two have to be moved together.
    DazeStars(t, {0.3f, 3.2f, 14});
    site->AddComponent<Flasher>("BeaconRed", "BeaconBlue", false, 12);
    return site;
}

GameObject* BuildStarsEffect() {
    GameObject* stars = Group(nullptr, "StarsEffect");
    SceneryDice dice(2024);
    for (int i = 0; i < 24; ++i) {
        // Braced initializers run left to right, so the draws go x, y, z and then the tilt below.
        // An added or reordered draw changes the layout of the stars after it.
        const Vector3 at{dice.Between(-6, 6), dice.Between(2, 9), dice.Between(-3, 3)};
        TurnedPart(stars->transform(), "Star", P::Box, at, {0.5f, 0.5f, 0.12f},
                   {0, 0, dice.Between(0, 90)}, Color::Bytes(255, 215, 60), true);
    }
    stars->SetActive(false);
    return stars;
}

}  // namespace rd
