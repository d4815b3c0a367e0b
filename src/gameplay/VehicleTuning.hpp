// VehicleTuning: how the player's vehicle turns its car's ratings into driving values, and where
// it stops steering; read by the vehicle and by anything that plans its driving.
#pragma once

namespace rd::tuning {

// Driving values in world units per frame from the selected car's ratings (0 to 10), in the
// vehicle's own arithmetic: a speed rating of 4 gives a top speed of 0.8.
constexpr float TopSpeed(float speedRating) {
    return speedRating * 2 / 10;
}
constexpr float BrakePower(float brakeRating) {
    return brakeRating * 0.01f / 10;
}
constexpr float Acceleration(float accelerationRating) {
    return accelerationRating * 0.01f / 10;
}
// Sideways per unit driven at full lock.
constexpr float Steering(float steeringRating) {
    return steeringRating * 0.2f / 10;
}

// Beyond this distance from the middle of the road the vehicle no longer steers outwards.
inline constexpr double kLaneLimit = 5.6;
// With tilt steering, beyond this a tilt outwards no longer counts as steering at all.
inline constexpr double kTiltLaneLimit = 6.5;
// The tilt steers by the phone's x reading times this.
inline constexpr float kTiltToSteer = 5;
// The vehicle stands this far before the accident site.
inline constexpr float kStopBeforeSite = 20;

}  // namespace rd::tuning
