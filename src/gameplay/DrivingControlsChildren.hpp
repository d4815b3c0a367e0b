// DrivingControlsChildren: the child order of the driving controls panel; the run controller
// shows the pedals and the steering buttons by index, as the player's settings ask.
#pragma once

namespace rd {

namespace drivingcontrols {
inline constexpr int kSpeed = 0;
inline constexpr int kDistance = 1;
inline constexpr int kPedals = 2;  // the manual accelerator and the brake
inline constexpr int kSiren = 3;
inline constexpr int kSteering = 4;  // the left and right buttons
inline constexpr int kTimeLeft = 5;
inline constexpr int kPauseButton = 6;
inline constexpr int kScore = 7;  // written by the traffic; its child shows a near-miss bonus
inline constexpr int kWay = 8;    // the bar of the way to the accident site
}  // namespace drivingcontrols

// Under each readout (time left, speed, distance, score): its caption.
namespace readout {
inline constexpr int kCaption = 0;
inline constexpr int kBonus = 1;  // the score's only
}  // namespace readout

// Under the way bar: the fill that grows with the distance, then its caption.
namespace waybar {
inline constexpr int kFill = 0;
inline constexpr int kCaption = 1;
}  // namespace waybar

}  // namespace rd
