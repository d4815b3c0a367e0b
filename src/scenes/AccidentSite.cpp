// AccidentSite: built from primitives like everything else on the road.
#include "scenes/AccidentSite.hpp"

#include "scenes/ModelKit.hpp"

namespace rd {

namespace {

using P = PrimitiveType;

void CrashedCar(Transform* site, Vector3 at, float heading, Color paint) {
    Transform* car = Group(site, "CrashedCar", at)->transform();
    car->SetLocalEulerAngles({0, heading, 0});
    Part(car, "Hull", P::Box, {0, 0.7f, 0}, {2, 0.8f, 4.6f}, paint);
    TurnedPart(car, "Cabin", P::Box, {0, 1.4f, -0.3f}, {1.8f, 0.6f, 2.2f}, {0, 0, 8}, paint);
    Part(car, "Smoke", P::Sphere, {0, 2.6f, 1.6f}, {1.6f, 1.6f, 1.6f}, Color::Bytes(90, 90, 95));
}

}  // namespace

GameObject* BuildAccidentSite(Transform* parent) {
    GameObject* site = Group(parent, "AccidentPoint");
    site->SetActive(false);
    Transform* t = site->transform();
    CrashedCar(t, {-2.5f, 0, 8}, 70, Color::Bytes(60, 110, 200));
    CrashedCar(t, {2.8f, 0, 11}, -110, Color::Bytes(230, 230, 230));
    for (int i = 0; i < 6; ++i) {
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
    return site;
}

GameObject* BuildStarsEffect() {
    GameObject* stars = Group(nullptr, "StarsEffect");
    SceneryDice dice(2024);
    for (int i = 0; i < 24; ++i) {
        const Vector3 at{dice.Between(-6, 6), dice.Between(2, 9), dice.Between(-3, 3)};
        TurnedPart(stars->transform(), "Star", P::Box, at, {0.5f, 0.5f, 0.12f},
                   {0, 0, dice.Between(0, 90)}, Color::Bytes(255, 215, 60), true);
    }
    stars->SetActive(false);
    return stars;
}

}  // namespace rd
