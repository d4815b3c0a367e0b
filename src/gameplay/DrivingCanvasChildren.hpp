// DrivingCanvasChildren: the child order of the driving scene's canvas, which carries the run
// controller: its panels by index, as the scene builds them and the run controller opens them.
#pragma once

namespace rd {

struct DrivingCanvasChild {
    enum : int {
        Controls = 0,   // the driving controls, "isOpen" while driving
        PauseMenu = 1,  // "isOpen" while paused
        Settings = 2,   // opened from the pause menu
        StartPanel = 3,
        GameOverPanel = 4,
        CoinsMessage = 5,  // not enough coins for the resume offer
    };
};

}  // namespace rd
