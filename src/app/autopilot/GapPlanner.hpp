// GapPlanner: a way through the jam before the accident site, found on a grid of the road.
#pragma once

#include <optional>
#include <vector>

#include "app/autopilot/RoadView.hpp"

namespace rd {

// Before the site the traffic comes to a halt, and what stands in the middle lanes leaves
// gaps hardly wider than the vehicle. The vehicle moves sideways by its steering times the
// distance it drives, whatever its speed, so a way through is a matter of geometry: the road
// ahead is cut into thin slices and each slice into cells one full-lock step wide, every
// vehicle blocks the cells it will cover when we get there, and a sweep back from the finish
// tells for every cell whether, and how well, the finish can be reached from it.
class GapPlanner {
  public:
    // The driven car, in world units per frame.
    struct Car {
        float topSpeed;
        float acceleration;
        float steering;  // sideways per unit driven at full lock
    };
    // The room kept round other vehicles, in world units.
    struct Clearance {
        float side;
        float ahead;
    };
    // Where the drive ends and where the traffic halts, as z on the road, and how far left
    // the way may go (the middle of the road on a two-way road, where traffic comes at us).
    struct Goal {
        float finishZ;
        float haltZ;
        float leftmostX = -kLaneWidth * 2;
    };

    // The steering for the next frame at full throttle (-1 left, 0 straight, 1 right) on a way
    // that stays clear to the finish, or nothing when there is none.
    std::optional<int> Steer(const RoadView& view, const Car& car, Goal goal, Clearance clearance);

  private:
    void Block(const RoadView& view, const Car& car, Goal goal, Clearance clearance);
    // Marks the cells of one slice within sideReach of x, keeping the stronger mark.
    void Mark(float x, int slice, float sideReach, unsigned char mark);
    void SweepBack();
    float CostAt(int slice, float x) const;
    int Cell(float x) const;

    float cellWidth_ = 0.035f;
    float startZ_ = 0;
    int cells_ = 0;
    int slices_ = 0;
    std::vector<float> arrival_;          // frames until we reach each slice at full throttle
    std::vector<unsigned char> blocked_;  // per slice and cell: 0 free, 1 tight, 2 blocked
    std::vector<float> cost_;             // the cost of the best way on from each slice and cell
};

}  // namespace rd
