// TestCity: a stand-in driving scene for render tests and benchmarks: a four-lane road, cars,
// buildings, a chase camera and the sun.
#pragma once

#include "platform/core/GameObject.hpp"
#include "platform/ui/Color.hpp"

namespace rd::test {

// The road runs along +z with its middle on x = 0; the camera looks down it from behind the
// player's car.
struct TestCityOptions {
    int buildingRows = 40;  // per side; each row is one block along the road
    int trafficCars = 24;
    int extraBoxes = 0;  // scenery clutter along the road, for load tests
};

struct TestCityColors {
    static constexpr Color road = Color::Bytes(72, 74, 80);
    static constexpr Color skyTop = Color::Bytes(70, 130, 215);
    static constexpr Color skyHorizon = Color::Bytes(200, 218, 236);
};

// Builds the scene into whatever is being built now (a scene builder or a running scene).
// Returns the camera's object.
GameObject* BuildTestCity(const TestCityOptions& options = {});

// A heads-up display over it: a score panel top left ("SCORE 12340"), a timer top right, and
// a strip of every built-in sprite along the bottom, some of them partly filled.
// labels adds that many more small texts, for load tests.
void BuildTestHud(int labels = 0);

}  // namespace rd::test
