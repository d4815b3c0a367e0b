// TraceLine: one frame of a run's state as a line of JSON, for debugging and checking rules.
#pragma once

#include <string_view>

#include "app/replay/JsonLine.hpp"
#include "app/replay/SceneLookup.hpp"

namespace rd {

class Player;

// Written after the frame's updates: the screen, the input the vehicle drove by, the vehicle,
// the run's counters, the clock of the run and every pooled traffic vehicle (its place always,
// its speed and lane change only while it is on the road). Parts that do not exist in the current
// scene are null (the vehicle) or empty (the traffic).
class TraceLine {
  public:
    // The line of the frame just run, without the newline.
    std::string_view Build();

  private:
    void Input(const Player* player);
    void Vehicle(const Player* player);
    void Run();
    void Traffic();

    JsonLine line_;
    SceneLookup player_{"Player"};
    SceneLookup traffic_{"Traffic"};
    SceneLookup canvas_{"GamePlayCanvas"};  // the driving screen, holding the run controller
};

}  // namespace rd
