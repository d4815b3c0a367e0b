// ShakeProfile: how a camera shake moves: its strength, speed, length and fade.
#pragma once

namespace rd {

// Set in the scene (the vehicle's crash shake); all values at least 0.
struct ShakeProfile {
    float amplitude = 0.25f;         // world units of position offset at the start
    float rotationAmplitude = 1.5f;  // degrees of rotation offset at the start
    float frequency = 14;            // shakes per second
    float duration = 0.6f;           // seconds until the camera is at rest again
    float decay = 2;                 // fade exponent: 1 fades linearly, higher fades faster
};

}  // namespace rd
