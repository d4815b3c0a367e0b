// TestVehicle: a generic road vehicle for the renderer's tests and benchmarks, built with the
// model kit.
#pragma once

#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/ui/Color.hpp"

namespace rd {

// The proportions and colours of a vehicle, in metres; the model faces +z.
struct VehicleShape {
    float length = 4.3f;
    float width = 1.85f;
    float bodyHeight = 0.75f;  // from the bottom of the body to the waistline
    float cabinHeight = 0.6f;
    float cabinLength = 2.2f;   // the glasshouse, from windscreen foot to rear window
    float cabinOffset = -0.2f;  // along z, from the body's centre
    float clearance = 0.28f;    // road to the bottom of the body
    float wheelRadius = 0.36f;
    float wheelWidth = 0.28f;
    Color body = Color::Bytes(200, 40, 40);
    Color cabin = Color::Bytes(200, 40, 40);  // the pillars and roof
    Color glass = Color::Bytes(40, 56, 72);
    Color stripe = Color::clear();  // a band along the sides; clear for none
    bool lightBar = false;          // red and blue bar on the roof
};

// A vehicle: "Body" (child 0: body, stripe, lamps), "Wheels" (child 1: four wheels) and "Roof"
// (child 2: cabin, glass and the light bar when asked for), with a blob shadow. The origin is on
// the road, under the middle of the car.
GameObject* BuildVehicle(const VehicleShape& shape, std::string name, Transform* parent = nullptr);

}  // namespace rd
