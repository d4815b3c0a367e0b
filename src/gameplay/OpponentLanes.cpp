// Opponent: the side probe, the box overlap test and the lane changes for the siren and for
// naughty vehicles.
#include <algorithm>
#include <cmath>

#include "gameplay/LevelParameters.hpp"
#include "gameplay/OppObj.hpp"
#include "gameplay/Opponent.hpp"
#include "platform/core/GameObject.hpp"

namespace rd {

bool Opponent::Rect2RectIntersection(double ax, double ay, double adx, double ady, double bx,
                                     double by, double bdx, double bdy) {
    const double aTop = ay + ady * 0.5;
    const double aBottom = aTop - ady;
    const double aLeft = ax - adx * 0.5;
    const double aRight = aLeft + adx;
    const double bTop = by + bdy * 0.5;
    const double bBottom = bTop - bdy;
    const double bLeft = bx - bdx * 0.5;
    const double bRight = bLeft + bdx;
    return aBottom < bTop && aRight > bLeft && aLeft < bRight && bBottom < aTop;  // touching: no
}

// A probe one lane over, as wide as the vehicle and three times its length; every other pool
// vehicle, active or not, counts with the probing vehicle's size.
void Opponent::check4Side(int i) {
    isLeftFree = isRightFree = true;
    if (!InRange(i)) return;
    const Vector3 at = PositionOf(i);
    const Vector3 size = pool_[static_cast<std::size_t>(i)].size;
    const float w = size.x;
    const float l = size.z;
    auto blocked = [&](float probeX) {
        for (int j = 0; j < poolSize(); ++j) {
            if (j == i) continue;
            const Vector3 other = PositionOf(j);
            if (Rect2RectIntersection(other.x, other.z, w, l, probeX, at.z, w, 3 * l)) return true;
        }
        return false;
    };
    if (at.x > -initx && blocked(at.x - initx)) isLeftFree = false;
    if (at.x < initx && blocked(at.x + initx)) isRightFree = false;
    if (at.x > initx) isRightFree = false;  // no lane beyond the outer ones
    if (at.x < -initx) isLeftFree = false;
}

int Opponent::LaneOf(float x) const {
    return std::clamp(static_cast<int>(std::lround(x / initx + 1.5f)), 0, 3);
}

// Lane changes end on a lane's centre as placing computes it, never on x ± initx: a few changes
// by initx in single precision end a bit inside an outer lane, where the siren would send the
// vehicle out once more, over the kerb and through the lamp posts.
void Opponent::ChangeLane(int i, float x, int step) {
    vehicle(i)->GlideTo(LaneCentre(std::clamp(LaneOf(x) + step, 0, 3)));
}

// A middle-lane vehicle ahead makes way: into the outer lane of its own side when it can. One
// already in an outer lane keeps to it: the kerb is beyond.
void Opponent::GiveWayToSiren(int i, float x) {
    check4Side(i);
    if (x < -initx || x > initx) {
        ChangeLane(i, x, 0);
    } else if (isLeftFree && isRightFree) {
        ChangeLane(i, x, x > 0 ? 1 : -1);
    } else if (isLeftFree) {
        ChangeLane(i, x, -1);
    } else if (isRightFree) {
        ChangeLane(i, x, 1);
    }
}

// A naughty lane change: on a one-way road a middle lane may cross the centre line; on a
// two-way road only the lanes going the player's way change, between each other.
void Opponent::CutIn(int i, float x) {
    if (LevelParameters::isTwoLane) {
        if (x <= 0) return;
        check4Side(i);
        if (x < 0.8f * initx && isRightFree) {
            ChangeLane(i, x, 1);
        } else if (x > initx && isLeftFree) {
            ChangeLane(i, x, -1);
        }
        return;
    }
    check4Side(i);
    if (x < -initx && isRightFree) {
        ChangeLane(i, x, 1);
    } else if (x > initx && isLeftFree) {
        ChangeLane(i, x, -1);
    } else if (-initx <= x && x <= initx) {
        if (isLeftFree && isRightFree) {
            ChangeLane(i, x, x > 0 ? -1 : 1);
        } else if (isLeftFree) {
            ChangeLane(i, x, -1);
        } else if (isRightFree) {
            ChangeLane(i, x, 1);
        }
    }
}

}  // namespace rd
