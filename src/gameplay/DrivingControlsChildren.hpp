// DrivingControlsChildren: the child order of the driving controls panel; the run controller
// shows the pedals and the steering buttons by index, as the player's settings ask.
#pragma once

namespace rd {

struct DrivingControlsChild {
    enum : int {
        Speed = 0,
        Distance = 1,
        Pedals = 2,  // the manual accelerator and the brake
        Siren = 3,
        Steering = 4,  // the left and right buttons
        TimeLeft = 5,
        PauseButton = 6,
    };
};

}  // namespace rd
