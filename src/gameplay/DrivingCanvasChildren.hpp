// DrivingCanvasChildren: the child order of the driving scene's canvas, which carries the run
// controller: its panels by index, as the scene builds them and the run controller opens them.
#pragma once

namespace rd {

namespace drivingcanvas {
inline constexpr int kControls = 0;   // the driving controls, "isOpen" while driving
inline constexpr int kPauseMenu = 1;  // "isOpen" while paused
inline constexpr int kSettings = 2;   // opened from the pause menu
inline constexpr int kStartPanel = 3;
inline constexpr int kGameOverPanel = 4;
inline constexpr int kCoinsMessage = 5;  // not enough coins for the resume offer
}  // namespace drivingcanvas

}  // namespace rd
