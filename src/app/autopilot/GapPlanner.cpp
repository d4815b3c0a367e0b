// GapPlanner: blocked cells from the predicted traffic, then a sweep back from the finish.
#include "app/autopilot/GapPlanner.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gameplay/VehicleTuning.hpp"

namespace rd {

namespace {

constexpr float kSlice = 0.5f;   // road slice length: under a frame's drive at speed
constexpr float kHorizon = 280;  // from well before the halt to the finish
constexpr float kEdge = static_cast<float>(tuning::kLaneLimit);  // no steering out beyond
constexpr float kMinCell = 0.01f;  // keeps the grid finite for a car that hardly steers
constexpr int kMaxFrames = 20000;  // enough to crawl the horizon from a stand
// Extra side room that counts as tight: a way in the middle of a gap survives our steering
// being a step off and a vehicle being a little wider than it looks.
constexpr float kTightRoom = 0.35f;
// Costs count in whole steering steps, so that the sweep runs on 16-bit integers, eight to a
// vector lane, where float selects would stay scalar.
constexpr std::int16_t kTurnCost = 1;    // per slice steered: no weaving without cause
constexpr std::int16_t kTightCost = 20;  // per slice driven tight
// No way on: above any sum of costs over a grid (at most 21 a slice, 560 slices), and where
// sums are held; twice it still fits, so that a step of the sweep never overflows.
constexpr std::int16_t kNoWay = 16383;
static_assert((kTurnCost + kTightCost) * (kHorizon / kSlice + 1) < kNoWay);
static_assert(2 * kNoWay <= INT16_MAX);
// What a cell costs to drive through, in the same units: its mark.
constexpr std::int16_t kFree = 0;
constexpr std::int16_t kTight = kTightCost;
constexpr std::int16_t kBlocked = kNoWay;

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

int GapPlanner::CostAt(int slice, float x) const {
    if (slice >= slices_) return 0;  // past the finish
    return cost_[At(slice, Cell(x))];
}

bool GapPlanner::NeedsGrid(const RoadView& view, Goal goal, Clearance clearance) const {
    return callsSinceGrid_ >= kReplanEvery || goal.finishZ != goal_.finishZ ||
           goal.haltZ != goal_.haltZ || goal.leftmostX != goal_.leftmostX ||
           clearance.side != clearance_.side || clearance.ahead != clearance_.ahead ||
           view.z < startZ_;
}

std::optional<int> GapPlanner::Steer(const RoadView& view, const Car& car, Goal goal,
                                     Clearance clearance) {
    const float length = std::min(goal.finishZ - view.z, kHorizon);
    if (length <= 0) return 0;
    if (NeedsGrid(view, goal, clearance)) {
        cellWidth_ = std::max(kMinCell, car.steering * kSlice);
        cells_ = static_cast<int>(2 * kEdge / cellWidth_) + 1;
        stride_ = cells_ + 2;
        slices_ = static_cast<int>(length / kSlice) + 1;
        startZ_ = view.z;
        goal_ = goal;
        clearance_ = clearance;
        callsSinceGrid_ = 0;
        Block(view, car, goal, clearance);
        SweepBack();
    }
    ++callsSinceGrid_;
    // Where the vehicle is now on a grid built a few frames ago.
    const int here = static_cast<int>((view.z - startZ_) / kSlice);

    // The next frame at full throttle: the speed first, then the sideways step it allows.
    const float speed = view.speed < car.topSpeed ? view.speed + car.acceleration : view.speed;
    const float driven = std::max(kSlice, speed);
    const int landing = static_cast<int>(std::lround(driven / kSlice));
    std::optional<int> best;
    int bestCost = kNoWay;
    for (const int steer : {0, -1, 1}) {
        const float x1 =
            std::clamp(view.x + static_cast<float>(steer) * driven * car.steering, -kEdge, kEdge);
        bool clear = true;
        for (int s = 1; s < landing && here + s < slices_ && clear; ++s) {
            const float x = view.x + (x1 - view.x) * static_cast<float>(s) / landing;
            clear = marks_[At(here + s, Cell(x))] != kBlocked;
        }
        const int cost = clear ? CostAt(here + landing, x1) + kTurnCost * std::abs(steer) : kNoWay;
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
    int fullSpeedSlice = speed >= car.topSpeed ? 0 : slices_;  // from here on we drive flat out
    for (int frame = 1; frame <= kMaxFrames && slice < slices_; ++frame) {
        if (speed < car.topSpeed) speed += car.acceleration;
        if (speed >= car.topSpeed) fullSpeedSlice = std::min(fullSpeedSlice, slice);
        z += speed;
        if (haltFrame < 0 && z >= goal.haltZ) haltFrame = static_cast<float>(frame);
        for (; slice < slices_ && startZ_ + static_cast<float>(slice) * kSlice <= z; ++slice)
            arrival_[static_cast<std::size_t>(slice)] = static_cast<float>(frame);
    }
    for (; slice < slices_; ++slice)
        arrival_[static_cast<std::size_t>(slice)] = static_cast<float>(kMaxFrames);

    marks_.assign(static_cast<std::size_t>(slices_ * stride_), kFree);
    const int leftmost = static_cast<int>(std::ceil((goal.leftmostX + kEdge) / cellWidth_));
    for (int s = 0; s < slices_; ++s) {
        for (int c = 0; c < std::min(leftmost, cells_); ++c)
            marks_[At(s, c)] = kBlocked;
    }
    for (const SeenVehicle& other : view.traffic) {
        const float side = other.halfWidth + view.halfWidth + clearance.side;
        const float ahead = other.halfLength + view.halfLength + clearance.ahead;
        // A vehicle going our way is never behind where it is now, one coming at us never
        // ahead of it: the slices it can touch start or end there.
        const auto sliceOf = [this](float z) { return (z - startZ_) / kSlice; };
        const int first = other.speed >= 0
                              ? std::max(0, static_cast<int>(std::floor(sliceOf(other.z - ahead))))
                              : 0;
        const int last =
            other.speed >= 0
                ? slices_ - 1
                : std::min(slices_ - 1, static_cast<int>(std::ceil(sliceOf(other.z + ahead))));
        for (int s = first; s <= last; ++s) {
            const float frames = arrival_[static_cast<std::size_t>(s)];
            const float moved = haltFrame >= 0 ? std::min(frames, haltFrame) : frames;
            const float otherZ = PredictZ(other, moved, goal.finishZ);
            const float behind = startZ_ + static_cast<float>(s) * kSlice - otherZ;
            // Passed, and never caught up again: we keep to full speed, it is slower or halted.
            const bool fallsBack = (s >= fullSpeedSlice && other.speed <= car.topSpeed) ||
                                   (haltFrame >= 0 && frames >= haltFrame);
            if (behind >= ahead && fallsBack) break;
            if (std::fabs(behind) >= ahead) continue;
            const float otherX = PredictX(other, moved);
            Mark(otherX, s, side + kTightRoom, kTight);
            Mark(otherX, s, side, kBlocked);
        }
    }
}

void GapPlanner::Mark(float x, int slice, float sideReach, std::int16_t mark) {
    const int from = static_cast<int>(std::ceil((x - sideReach + kEdge) / cellWidth_));
    const int to = static_cast<int>(std::floor((x + sideReach + kEdge) / cellWidth_));
    const int begin = std::max(0, from);
    const int end = std::min(cells_ - 1, to) + 1;
    std::int16_t* __restrict row = marks_.data() + At(slice, 0);
    for (int c = begin; c < end; ++c)  // vector lanes: tens of thousands of cells a grid
        row[c] = std::max(row[c], mark);
}

void GapPlanner::SweepBack() {
    // Row by row from the finish, each cell takes the best of the three it can steer to in the
    // next slice, plus what its own mark costs. Branch-free over padded rows, so that the
    // compiler runs it in vector lanes: the grid holds a few hundred thousand cells.
    // Every cell of every row is written below: only the padding either side starts blocked.
    cost_.resize(static_cast<std::size_t>(slices_ * stride_));
    const int cells = cells_;
    for (int s = 0; s < slices_; ++s) {
        cost_[At(s, -1)] = kNoWay;
        cost_[At(s, cells)] = kNoWay;
    }
    // The last slice is the finish: what it costs is its own mark.
    std::copy_n(marks_.data() + At(slices_ - 1, 0), cells, cost_.data() + At(slices_ - 1, 0));
    for (int s = slices_ - 2; s >= 0; --s) {
        std::int16_t* __restrict row = cost_.data() + At(s, 0);
        const std::int16_t* __restrict marks = marks_.data() + At(s, 0);
        const std::int16_t* __restrict next = cost_.data() + At(s + 1, 0);
        for (int c = 0; c < cells; ++c) {
            const std::int16_t side = std::min(next[c - 1], next[c + 1]) + kTurnCost;
            const std::int16_t on = std::min(next[c], side) + marks[c];
            row[c] = std::min(on, kNoWay);  // a blocked cell's mark is kNoWay itself
        }
    }
}

}  // namespace rd
