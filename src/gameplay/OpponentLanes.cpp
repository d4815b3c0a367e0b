// Opponent: the side probe, the box overlap test and the lane changes for the siren and for
// naughty vehicles.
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

// A middle-lane vehicle ahead makes way: into the outer lane of its own side when it can.
void Opponent::GiveWayToSiren(int i, float x) {
    check4Side(i);
    OppObj& opp = *vehicle(i);
    if (x < -initx) {
        opp.GiveSide(-initx);
    } else if (x > initx) {
        opp.GiveSide(initx);
    } else if (isLeftFree && isRightFree) {
        opp.GiveSide(x > 0 ? initx : -initx);
    } else if (isLeftFree) {
        opp.GiveSide(-initx);
    } else if (isRightFree) {
        opp.GiveSide(initx);
    }
}

// A naughty lane change: on a one-way road a middle lane may cross the centre line; on a
// two-way road only the lanes going the player's way change, between each other.
void Opponent::CutIn(int i, float x) {
    OppObj& opp = *vehicle(i);
    if (LevelParameters::isTwoLane) {
        if (x <= 0) return;
        check4Side(i);
        if (x < 0.8f * initx && isRightFree) {
            opp.GiveSide(initx);
        } else if (x > initx && isLeftFree) {
            opp.GiveSide(-initx);
        }
        return;
    }
    check4Side(i);
    if (x < -initx && isRightFree) {
        opp.GiveSide(initx);
    } else if (x > initx && isLeftFree) {
        opp.GiveSide(-initx);
    } else if (-initx <= x && x <= initx) {
        if (isLeftFree && isRightFree) {
            opp.GiveSide(x > 0 ? -initx : initx);
        } else if (isLeftFree) {
            opp.GiveSide(-initx);
        } else if (isRightFree) {
            opp.GiveSide(initx);
        }
    }
}

}  // namespace rd
