// Opponent: the traffic generator: a pool of 25 vehicles placed in rows ahead of the player.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Vector3.hpp"

namespace rd {

class OppObj;
class Text;

// Sits on the traffic object "Traffic" of the driving scene; Start copies the templates of
// mGO_Vehicle into a pool of kPoolSize children, which live as long as the scene. Every frame
// it retires passed vehicles, places new rows ahead, makes way for the siren, lets one vehicle
// at a time cut into another lane, stops the jam before the accident site, awards near misses
// and decides whether the traffic may move (M::IsGO). Lanes 0 to 3 run left to right with
// their centres at (lane − 1.5) × initx; on a two-way road lanes 0 and 1 are oncoming.
class Opponent : public Behaviour {
  public:
    static constexpr int kPoolSize = 25;

    // Set by the scene.
    Text* _TextScore = nullptr;
    GameObject* mGO_Vehicle = nullptr;  // its children are the vehicle templates
    GameObject* mGO_Player = nullptr;

    // Run time.
    Vector3 mPbox;  // the player's box for near misses, widened
    float initx = 3.9f;
    static constexpr std::array<float, 4> kOneWaySpeeds{0.45f, 0.55f, 0.4f, 0.5f};
    static constexpr std::array<float, 4> kTwoWaySpeeds{-0.5f, -0.65f, 0.45f, 0.6f};
    std::array<float, 4> spd = kOneWaySpeeds;  // by lane, permuted row by row
    float rowGap = 20;  // between the rows of a batch; an endless run narrows it
    std::array<bool, 4> setcar{true, true, true, true};
    std::int32_t counter = 0;  // frames since the last naughty lane change
    std::int32_t counterMax = 300;
    std::int32_t WayCounter = 0;  // vehicles placed in the jam; never reset
    bool isLeftFree = true;
    bool isRightFree = true;

    void Start() override;
    void Update() override;

    // The lane speeds of a road that has become one-way or two-way during an endless run.
    void UseLaneSpeeds(bool twoWay) { spd = twoWay ? kTwoWaySpeeds : kOneWaySpeeds; }
    // Places the pool for a new run: the first five ahead, the rest free.
    void Reset();
    // Five rows beyond the farthest vehicle, when traffic runs short ahead.
    void GenrateWay();
    // Chooses the lanes (setcar) of a row of p vehicles.
    void setPos(int p);
    // The z from which the next batch is placed.
    float findLast();
    // Whether the lanes beside pool vehicle i are free, into isLeftFree and isRightFree.
    void check4Side(int i);
    // Strict overlap of two boxes given by centre and extent in x and z.
    static bool Rect2RectIntersection(double ax, double ay, double adx, double ady, double bx,
                                      double by, double bdx, double bdy);
    // M::IsGO: some active vehicle is less than 240 ahead of the player, or behind.
    void IsInRange();

    // The x of a lane's centre, where vehicles are placed and lane changes end.
    float LaneCentre(int lane) const { return (static_cast<float>(lane) - 1.5f) * initx; }
    // The lane whose centre is nearest to x, 0 to 3.
    int LaneOf(float x) const;

    int poolSize() const { return static_cast<int>(pool_.size()); }
    // Pool vehicle i in child order; null out of range.
    OppObj* vehicle(int i) const;

  private:
    struct Pooled {
        GameObject* object;
        OppObj* opp;
        Vector3 size;  // of its box collider: width x, length z
    };

    void BuildPool();
    void StepVehicle(int i, Vector3 player);
    void GiveWayToSiren(int i, float x);
    void CutIn(int i, float x);
    // Starts vehicle i's change by `step` lanes from the lane of x, never beyond an outer lane.
    void ChangeLane(int i, float x, int step);
    void PermuteLaneSpeeds();
    void PlaceInRow(Pooled& vehicle, int lane, int row, float last, bool jam);
    void ShowScore();
    Vector3 PlayerBoxSize() const;
    Vector3 PositionOf(int i) const;
    bool InRange(int i) const { return i >= 0 && i < poolSize(); }

    std::vector<Pooled> pool_;
    bool endless_ = false;  // the run's mode, fixed when the scene starts
};

}  // namespace rd
