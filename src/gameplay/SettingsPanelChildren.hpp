// SettingsPanelChildren: the child order of the driving scene's settings panel, down to the
// texts that name the steering and accelerator modes.
#pragma once

namespace rd {

namespace settingspanel {
inline constexpr int kRows = 0;
inline constexpr int kClose = 1;
}  // namespace settingspanel

// The children of Rows, one row per mode.
namespace settingsrows {
inline constexpr int kSteering = 0;
inline constexpr int kAccelerator = 1;
}  // namespace settingsrows

// The children of a row: its name and the switch whose own child 0 shows the mode.
namespace settingsrow {
inline constexpr int kLabel = 0;
inline constexpr int kModeSwitch = 1;
inline constexpr int kModeText = 0;  // under ModeSwitch
}  // namespace settingsrow

}  // namespace rd
