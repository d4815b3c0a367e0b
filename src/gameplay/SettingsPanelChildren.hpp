// SettingsPanelChildren: the child order of the driving scene's settings panel, down to the
// texts that name the steering and accelerator modes.
#pragma once

namespace rd {

struct SettingsPanelChild {
    enum : int {
        Rows = 0,
        Close = 1,
    };
};

// The children of Rows, one row per mode.
struct SettingsRow {
    enum : int {
        Steering = 0,
        Accelerator = 1,
    };
};

// The children of a row: its name and the switch whose own child 0 shows the mode.
struct SettingsRowChild {
    enum : int {
        Label = 0,
        ModeSwitch = 1,
    };
    static constexpr int kModeText = 0;  // under ModeSwitch
};

}  // namespace rd
