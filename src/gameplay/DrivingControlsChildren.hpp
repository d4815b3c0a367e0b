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
        Score = 7,  // written by the traffic; its child shows a near-miss bonus
        Way = 8,    // the bar of the way to the accident site
    };
};

// Under each readout (time left, speed, distance, score): its caption.
struct ReadoutChild {
    enum : int {
        Caption = 0,
        Bonus = 1,  // the score's only
    };
};

// Under the way bar: the fill that grows with the distance, then its caption.
struct WayChild {
    enum : int {
        Fill = 0,
        Caption = 1,
    };
};

}  // namespace rd
