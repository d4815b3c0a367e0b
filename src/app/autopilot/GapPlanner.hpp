// GapPlanner: a way through the jam before the accident site, found on a grid of the road.
#pragma once

#include <cstdint>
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
    // that stays clear to the finish, or nothing when there is none. The grid is built anew
    // every kReplanEvery calls (or when the goal or the clearance change) and read from where
    // the vehicle is in between: the traffic moves as predicted for a few frames, and the grid
    // costs far more than reading it.
    std::optional<int> Steer(const RoadView& view, const Car& car, Goal goal, Clearance clearance);

    static constexpr int kReplanEvery = 6;

  private:
    bool NeedsGrid(const RoadView& view, Goal goal, Clearance clearance) const;
    void Block(const RoadView& view, const Car& car, Goal goal, Clearance clearance);
    // Marks the cells of one slice within sideReach of x, keeping the stronger mark.
    void Mark(float x, int slice, float sideReach, std::int16_t mark);
    void SweepBack();
    int CostAt(int slice, float x) const;
    int Cell(float x) const;
    // Index of a cell in the grids, whose rows have an always-blocked cell at either end.
    std::size_t At(int slice, int cell) const {
        return static_cast<std::size_t>(slice * stride_ + cell + 1);
    }

    float cellWidth_ = 0.035f;
    float startZ_ = 0;
    int cells_ = 0;
    int stride_ = 0;
    int slices_ = 0;
    int callsSinceGrid_ = kReplanEvery;
    Goal goal_{0, 0};
    Clearance clearance_{0, 0};
    std::vector<float> arrival_;       // frames until we reach each slice at full throttle
    std::vector<std::int16_t> marks_;  // per slice and cell: the cost of driving through it
    std::vector<std::int16_t> cost_;   // the cost of the best way on from each slice and cell
};

}  // namespace rd
