// GapPlanner: blocked cells from the predicted traffic, then a sweep back from the finish.
#include "app/autopilot/GapPlanner.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rd {

namespace {

constexpr float kSlice = 0.5f;     // road slice length: under a frame's drive at speed
constexpr float kHorizon = 280;    // from well before the halt to the finish
constexpr float kEdge = 5.6f;      // the steering stops beyond this from the middle
constexpr float kMinCell = 0.01f;  // keeps the grid finite for a car that hardly steers
constexpr int kMaxFrames = 20000;  // enough to crawl the horizon from a stand
// Extra side room that counts as tight: a way in the middle of a gap survives our steering
// being a step off and a vehicle being a little wider than it looks.
constexpr float kTightRoom = 0.35f;
constexpr float kTightCost = 1;     // per slice driven tight
constexpr float kTurnCost = 0.05f;  // per slice steered: no weaving without cause
constexpr float kNoWay = std::numeric_limits<float>::infinity();
constexpr unsigned char kFree = 0;
constexpr unsigned char kTight = 1;
constexpr unsigned char kBlocked = 2;

// Where a vehicle will be after this many frames: lane changes end on the next lane centre,
// and nothing drives on past the end of the road before the site.
float PredictX(const SeenVehicle& other, float moved) {
    if (other.drift == 0) return other.x;
    const float lane = other.x / kLaneWidth + 1.5f;  // 0 to 3 on the lane centres
    const float target =
        LaneCentre(static_cast<int>(other.drift > 0 ? std::ceil(lane) : std::floor(lane)));
    const float x = other.x + other.drift * moved;
    return other.drift > 0 ? std::min(x, target) : std::max(x, target);
}

float PredictZ(const SeenVehicle& other, float moved, float finishZ) {
    if (other.speed <= 0 || other.z >= finishZ) return other.z + other.speed * moved;
    return std::min(other.z + other.speed * moved, finishZ);
}

}  // namespace

int GapPlanner::Cell(float x) const {
    return std::clamp(static_cast<int>(std::lround((x + kEdge) / cellWidth_)), 0, cells_ - 1);
}

float GapPlanner::CostAt(int slice, float x) const {
    if (slice >= slices_) return 0;  // past the finish
    return cost_[static_cast<std::size_t>(slice * cells_ + Cell(x))];
}

std::optional<int> GapPlanner::Steer(const RoadView& view, const Car& car, Goal goal,
                                     Clearance clearance) {
    const float length = std::min(goal.finishZ - view.z, kHorizon);
    if (length <= 0) return 0;
    cellWidth_ = std::max(kMinCell, car.steering * kSlice);
    cells_ = static_cast<int>(2 * kEdge / cellWidth_) + 1;
    slices_ = static_cast<int>(length / kSlice) + 1;
    startZ_ = view.z;
    Block(view, car, goal, clearance);
    SweepBack();

    // The next frame at full throttle: the speed first, then the sideways step it allows.
    const float speed = view.speed < car.topSpeed ? view.speed + car.acceleration : view.speed;
    const float driven = std::max(kSlice, speed);
    const int landing = static_cast<int>(std::lround(driven / kSlice));
    std::optional<int> best;
    float bestCost = kNoWay;
    for (const int steer : {0, -1, 1}) {
        const float x1 =
            std::clamp(view.x + static_cast<float>(steer) * driven * car.steering, -kEdge, kEdge);
        bool clear = true;
        for (int s = 1; s < landing && s < slices_ && clear; ++s) {
            const float x = view.x + (x1 - view.x) * static_cast<float>(s) / landing;
            clear = blocked_[static_cast<std::size_t>(s * cells_ + Cell(x))] != kBlocked;
        }
        const float cost = clear ? CostAt(landing, x1) + kTurnCost * std::abs(steer) : kNoWay;
        if (cost < bestCost) {
            bestCost = cost;
            best = steer;
        }
    }
    return best;
}

void GapPlanner::Block(const RoadView& view, const Car& car, Goal goal, Clearance clearance) {
    // When we reach each slice at full throttle, and when the traffic halts.
    arrival_.assign(static_cast<std::size_t>(slices_), 0);
    float z = view.z;
    float speed = view.speed;
    float haltFrame = view.z >= goal.haltZ ? 0 : -1;
    int slice = 1;
    for (int frame = 1; frame <= kMaxFrames && slice < slices_; ++frame) {
        if (speed < car.topSpeed) speed += car.acceleration;
        z += speed;
        if (haltFrame < 0 && z >= goal.haltZ) haltFrame = static_cast<float>(frame);
        for (; slice < slices_ && startZ_ + static_cast<float>(slice) * kSlice <= z; ++slice)
            arrival_[static_cast<std::size_t>(slice)] = static_cast<float>(frame);
    }
    for (; slice < slices_; ++slice)
        arrival_[static_cast<std::size_t>(slice)] = static_cast<float>(kMaxFrames);

    blocked_.assign(static_cast<std::size_t>(slices_ * cells_), kFree);
    const int leftmost = static_cast<int>(std::ceil((goal.leftmostX + kEdge) / cellWidth_));
    for (int s = 0; s < slices_; ++s) {
        for (int c = 0; c < std::min(leftmost, cells_); ++c)
            blocked_[static_cast<std::size_t>(s * cells_ + c)] = kBlocked;
        const float frames = arrival_[static_cast<std::size_t>(s)];
        const float moved = haltFrame >= 0 ? std::min(frames, haltFrame) : frames;
        for (const SeenVehicle& other : view.traffic) {
            const float side = other.halfWidth + view.halfWidth + clearance.side;
            const float ahead = other.halfLength + view.halfLength + clearance.ahead;
            const float otherZ = PredictZ(other, moved, goal.finishZ);
            if (std::fabs(otherZ - (startZ_ + static_cast<float>(s) * kSlice)) >= ahead) continue;
            const float otherX = PredictX(other, moved);
            Mark(otherX, s, side + kTightRoom, kTight);
            Mark(otherX, s, side, kBlocked);
        }
    }
}

void GapPlanner::Mark(float x, int slice, float sideReach, unsigned char mark) {
    const int from = static_cast<int>(std::ceil((x - sideReach + kEdge) / cellWidth_));
    const int to = static_cast<int>(std::floor((x + sideReach + kEdge) / cellWidth_));
    for (int c = std::max(0, from); c <= std::min(cells_ - 1, to); ++c) {
        unsigned char& cell = blocked_[static_cast<std::size_t>(slice * cells_ + c)];
        cell = std::max(cell, mark);
    }
}

void GapPlanner::SweepBack() {
    cost_.assign(static_cast<std::size_t>(slices_ * cells_), kNoWay);
    for (int s = slices_ - 1; s >= 0; --s) {
        for (int c = 0; c < cells_; ++c) {
            const auto at = static_cast<std::size_t>(s * cells_ + c);
            if (blocked_[at] == kBlocked) continue;
            float best = 0;  // the last slice is the finish
            if (s + 1 < slices_) {
                best = kNoWay;
                for (int d = -1; d <= 1; ++d) {
                    const int next = c + d;
                    if (next < 0 || next >= cells_) continue;
                    const float on = cost_[static_cast<std::size_t>((s + 1) * cells_ + next)];
                    best = std::min(best, on + kTurnCost * static_cast<float>(std::abs(d)));
                }
            }
            cost_[at] = best + (blocked_[at] == kTight ? kTightCost : 0);
        }
    }
}

}  // namespace rd
