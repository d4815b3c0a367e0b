// TestVehicle: the parts of a vehicle laid out from its shape.
#include "platform/render/TestVehicle.hpp"

#include "platform/render/BlobShadow.hpp"
#include "platform/render/ModelKit.hpp"

namespace rd {

namespace {

// Scales the colour channels only, so the alpha survives. A factor below 1 darkens.
Color Darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

}  // namespace

// The groups must be created in the order body, wheels, roof, because callers may rely on those
// child numbers. Sizes follow from the shape, so a longer or taller vehicle keeps its parts
// joined.
GameObject* BuildVehicle(const VehicleShape& s, std::string name, Transform* parent) {
    GameObject* root = GameObject::Create(std::move(name), parent);
    root->AddComponent<BlobShadow>(Vector2{s.width * 1.15f, s.length * 1.08f}, 0.6f);
    Transform* r = root->transform();

    // Middle of the body: with the default shape, 0.28 + 0.375 = 0.655.
    const float bodyY = s.clearance + s.bodyHeight / 2;
    GameObject* body = Group(r, "Body");
    Transform* b = body->transform();
    Part(b, "Shell", PrimitiveType::Box, {0, bodyY, 0}, {s.width, s.bodyHeight, s.length}, s.body);
    // Sinks 0.02 into the shell and stands out 0.1, so no gap opens between them.
    Part(b, "Bumper", PrimitiveType::Box, {0, s.clearance + 0.12f, s.length / 2 + 0.04f},
         {s.width * 0.96f, 0.22f, 0.12f}, Darker(s.body, 0.35f));
    Part(b, "RearBumper", PrimitiveType::Box, {0, s.clearance + 0.12f, -s.length / 2 - 0.04f},
         {s.width * 0.96f, 0.22f, 0.12f}, Darker(s.body, 0.35f));
    // Zero alpha, the default, means no stripe. The extra 0.02 of width lifts the band 0.01 off
    // each flank, so it is not hidden in the shell.
    if (s.stripe.a > 0) {
        Part(b, "Stripe", PrimitiveType::Box, {0, bodyY + s.bodyHeight * 0.1f, 0},
             {s.width + 0.02f, s.bodyHeight * 0.22f, s.length * 0.96f}, s.stripe);
    }
    const float lampY = bodyY + s.bodyHeight * 0.2f;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (s.width / 2 - 0.25f);
        // Half sunk lamps: each stands out 0.03 from the end of the shell.
        Part(b, "HeadLamp", PrimitiveType::Box, {x, lampY, s.length / 2 + 0.01f},
             {0.34f, 0.14f, 0.04f}, Color::Bytes(255, 250, 220), true);
        Part(b, "TailLamp", PrimitiveType::Box, {x, lampY, -s.length / 2 - 0.01f},
             {0.32f, 0.14f, 0.04f}, Color::Bytes(220, 20, 20), true);
    }

    GameObject* wheels = Group(r, "Wheels");
    // Keeps the tyre 0.35 short of the body's end: 2.15 - 0.36 - 0.35 = 1.44 by default.
    const float axle = s.length / 2 - s.wheelRadius - 0.35f;
    for (float z : {axle, -axle}) {
        for (float side : {-1.0f, 1.0f}) {
            // The quarter turn about z lays the cylinder's axis across the car, which is why the
            // wheel width is given as its y size. The outer face ends 0.04 beyond the body, and a
            // centre one radius up rests the wheel on the road.
            GameObject* wheel =
                TurnedPart(wheels->transform(), "Wheel", PrimitiveType::Cylinder,
                           {side * (s.width / 2 - s.wheelWidth / 2 + 0.04f), s.wheelRadius, z},
                           {s.wheelRadius * 2, s.wheelWidth, s.wheelRadius * 2}, {0, 0, 90},
                           Color::Bytes(28, 28, 30), false);
            // A child of the wheel, so its sizes are fractions of the wheel's: 0.55 of the
            // diameter, and 1.04 of the width so that it shows on both faces.
            Part(wheel->transform(), "Hub", PrimitiveType::Cylinder, {0, 0, 0},
                 {0.55f, 1.04f, 0.55f}, Color::Bytes(170, 172, 176));
        }
    }

    GameObject* roof = Group(r, "Roof");
    Transform* t = roof->transform();
    const float cabinY = s.clearance + s.bodyHeight + s.cabinHeight / 2;
    // The upright part takes 1.21 of the default 2.2; the sloping glass takes 0.54 in front and
    // 0.378 behind, about filling the rest.
    const float glassLength = s.cabinLength * 0.55f;
    const float slope = s.cabinHeight * 0.9f;
    const float cabinWidth = s.width * 0.9f;
    Part(t, "Cabin", PrimitiveType::Box, {0, cabinY, s.cabinOffset},
         {cabinWidth, s.cabinHeight, glassLength}, s.cabin);
    Part(t, "SideGlass", PrimitiveType::Box, {0, cabinY + 0.03f, s.cabinOffset},
         {cabinWidth + 0.02f, s.cabinHeight * 0.62f, glassLength * 0.9f}, s.glass);
    // Moved forward by half its own depth, so its back meets the cabin's front face.
    Part(t, "Windscreen", PrimitiveType::Wedge,
         {0, cabinY, s.cabinOffset + glassLength / 2 + slope / 2},
         {cabinWidth, s.cabinHeight, slope}, s.glass);
    // Turned round so that it slopes to the rear; 0.35 of the slope is half its depth of 0.7.
    TurnedPart(t, "RearWindow", PrimitiveType::Wedge,
               {0, cabinY, s.cabinOffset - glassLength / 2 - slope * 0.35f},
               {cabinWidth, s.cabinHeight, slope * 0.7f}, {0, 180, 0}, s.glass, false);
    if (s.lightBar) {
        // The bar is 0.14 high, so a centre 0.08 above the roof leaves it 0.01 clear.
        const float barY = s.clearance + s.bodyHeight + s.cabinHeight + 0.08f;
        Part(t, "BarRed", PrimitiveType::Box, {-cabinWidth * 0.22f, barY, s.cabinOffset},
             {cabinWidth * 0.42f, 0.14f, 0.3f}, Color::Bytes(255, 30, 30), true);
        Part(t, "BarBlue", PrimitiveType::Box, {cabinWidth * 0.22f, barY, s.cabinOffset},
             {cabinWidth * 0.42f, 0.14f, 0.3f}, Color::Bytes(40, 90, 255), true);
    }
    return root;
}

}  // namespace rd
