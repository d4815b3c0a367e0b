// Opponent: the pool, the reset, the frame step over the pool, the batches of rows and IsGO.
#include "gameplay/Opponent.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "gameplay/EndlessRun.hpp"
#include "gameplay/LevelParameters.hpp"
#include "gameplay/OppObj.hpp"
#include "gameplay/Player.hpp"
#include "gameplay/RunState.hpp"
#include "menus/GameUi.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Saturating.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/ui/Text.hpp"

namespace rd {

namespace {

// Runs the traffic from a fixed pool, where an inactive object means a free vehicle. Start copies
// the templates and places the pool; after that Update steps each active vehicle, adds rows when
// the road ahead runs short, and sets M::IsGO, which OppObj's own Update needs before it advances.
// StepVehicle frees a passed vehicle by deactivating it, and GenrateWay takes free ones back
// through PlaceInRow. The rows share two arrays indexed by lane: spd for the speeds and setcar for
// the lanes to fill.
constexpr std::array<int, 5> kSparseRows{1, 1, 1, 1, 1};
constexpr std::array<int, 5> kDenseRows{2, 1, 2, 1, 2};

// "random 0..n": an integer drawn from the shared generator, both ends included.
int Draw(int highest) {
    return Random::Range(0, highest + 1);
}

}  // namespace

// ---- the pool, built once, and its placing for a new run --------------------------------

void Opponent::Start() {
    endless_ = EndlessRun::On();
    // Reads a static that LevelParameters fills in Awake, which runs before Start. The high
    // setting halves the wait between lane changes from 300 frames to 150.
    counterMax = LevelParameters::isPercentageNaughtyVehiclesHigh ? 150 : 300;
    if (!mGO_Player) Debug::LogError("Opponent: no player vehicle; the traffic stands still");
    BuildPool();
    Reset();
}

void Opponent::BuildPool() {
    Transform* templates = mGO_Vehicle ? mGO_Vehicle->transform() : nullptr;
    const int count = templates ? templates->childCount() : 0;
    if (count == 0) {
        Debug::LogError("Opponent: no traffic vehicle templates; the road stays empty");
        return;
    }
    for (int k = 0; k < kPoolSize; ++k) {
        const GameObject& original = *templates->GetChild(k % count)->gameObject();
        GameObject* copy = Object::Instantiate(original, transform());
        copy->SetTag("Opp");
        auto* opp = copy->AddComponent<OppObj>();
        const auto* box = copy->GetComponent<BoxCollider>();
        if (!box) Debug::LogWarning("Opponent: template '", original.name(), "' has no box");
        pool_.push_back({copy, opp, box ? box->size() : Vector3::zero()});
        const int b = Draw(3);
        opp->setOpp(spd[static_cast<std::size_t>(b)], {LaneCentre(b), 0, 100.0f + 30.0f * k});
    }
}

void Opponent::Reset() {
    counter = 0;
    for (int k = 0; k < poolSize(); ++k) {
        const int c = Draw(3);
        const auto lane = static_cast<std::size_t>(c);
        const float x = LaneCentre(c);
        float z = 100.0f + 30.0f * k;
        // For k = 4, an oncoming vehicle starts at z = 290 and a forward one at 170. The speeds
        // must be switched before setOpp below, which also turns a vehicle round when its speed is
        // negative.
        if (LevelParameters::isTwoLane) {
            spd = kTwoWaySpeeds;
            z = c < 2 ? 50.0f + 60.0f * k : 50.0f + 30.0f * k;  // oncoming rows lie further apart
        }
        pool_[static_cast<std::size_t>(k)].opp->setOpp(spd[lane], {x, 0, z});
        pool_[static_cast<std::size_t>(k)].object->SetActive(k < 5);
    }
}

OppObj* Opponent::vehicle(int i) const {
    return InRange(i) ? pool_[static_cast<std::size_t>(i)].opp : nullptr;
}

Vector3 Opponent::PositionOf(int i) const {
    return pool_[static_cast<std::size_t>(i)].object->transform()->position();
}

// ---- the frame step: each vehicle, new rows, whether traffic moves ----------------------

void Opponent::Update() {
    if (GameUi::GameScr == Scr::GamePauseScr || !mGO_Player) return;
    counter += 1;
    if (endless_) EndlessRun::Drive(Time::deltaTime());
    // Widens the player's box so that a close pass counts as an overlap: a box 2 wide and 4 long
    // becomes 3.6 wide and 5.2 long.
    mPbox = PlayerBoxSize() * 1.3f;
    mPbox.x += 1;
    ShowScore();
    const Vector3 player = mGO_Player->transform()->position();
    for (int i = 0; i < poolSize(); ++i) {
        if (pool_[static_cast<std::size_t>(i)].object->activeSelf()) StepVehicle(i, player);
    }
    // Runs after the loop so that vehicles retired in this frame can be reused at once, and before
    // IsInRange so that new rows count there.
    GenrateWay();
    IsInRange();
}

// The player's car model (vehicle child 0) carries the box the crash test uses.
Vector3 Opponent::PlayerBoxSize() const {
    Transform* vehicle = mGO_Player->transform();
    if (vehicle->childCount() == 0) return Vector3::zero();
    const auto* box = vehicle->GetChild(0)->gameObject()->GetComponent<BoxCollider>();
    return box ? box->size() : Vector3::zero();
}

void Opponent::ShowScore() {
    if (_TextScore) _TextScore->SetText(std::to_string(ToIntClamped(M::mScore)));
}

void Opponent::StepVehicle(int i, Vector3 player) {
    Pooled& vehicle = pool_[static_cast<std::size_t>(i)];
    const Vector3 at = vehicle.object->transform()->position();
    const float x = at.x;
    const float z = at.z;
    const bool beforeJam = M::mDistance < LevelParameters::TrafficJamDistance;
    // The strict bounds are the outer lanes' centres, ±5.85 for initx 3.9, so a vehicle resting in
    // an outer lane is not asked to move, while the middle lanes at ±1.95 are.
    if (Player::isHornOn && beforeJam && -1.5f * initx < x && x < 1.5f * initx && player.z < z &&
        z < player.z + 60) {
        GiveWayToSiren(i, x);
    }
    if (M::mDistance > LevelParameters::TrafficJamDistance && (x < -initx || x > initx)) {
        vehicle.opp->spd = 0;  // the outer lanes stand in the jam
    }
    if (player.z > z + 20) vehicle.object->SetActive(false);  // passed; the rest still runs
    // Counts a vehicle once the player is ahead of it, and once per placement, as setOpp clears
    // getscore. The speed is compared as a double: a float 0.8 is slightly above the double 0.8
    // and so passes.
    if (z < player.z &&
        Rect2RectIntersection(player.x, player.z, mPbox.x, mPbox.z, x, z, vehicle.size.x,
                              vehicle.size.z) &&
        static_cast<double>(M::SPD) > 0.8 && !vehicle.opp->getscore) {
        vehicle.opp->getscore = true;
        // An endless run chains them; the career's bonus is always 100.
        M::mScore += endless_ ? static_cast<float>(EndlessRun::NearMiss()) : 100;
        ShowScore();
    }
    // The counter belongs to the whole pool. Clearing it here keeps later vehicles in the same
    // loop from cutting in too, until more than counterMax frames have gone by again.
    if (player.z + 40 < z && z < player.z + 60 && counter > counterMax &&
        GameUi::GameScr == Scr::GamePlayScr && !Player::isHornOn && beforeJam) {
        counter = 0;  // whether or not a lane change follows
        CutIn(i, x);
    }
}

void Opponent::IsInRange() {
    // Stays false when no vehicle is active. With the player at z = 1000, a vehicle at 1239 lets
    // traffic move and one at 1240 does not.
    M::IsGO = false;
    const float playerZ = mGO_Player->transform()->position().z;
    for (int i = 0; i < poolSize() && !M::IsGO; ++i) {
        if (playerZ > PositionOf(i).z - 240 &&
            pool_[static_cast<std::size_t>(i)].object->activeSelf()) {
            M::IsGO = true;
        }
    }
}

// ---- batches of rows ahead of the player ------------------------------------------------

float Opponent::findLast() {
    // Starting 50 ahead of the player gives an empty road a base for its rows, and being under
    // GenrateWay's limit of 150 it triggers a batch.
    float last = mGO_Player->transform()->position().z + 50;
    for (int i = 0; i < poolSize(); ++i) {
        if (pool_[static_cast<std::size_t>(i)].object->activeSelf()) {
            last = std::max(last, PositionOf(i).z);
        }
    }
    return last;
}

void Opponent::GenrateWay() {
    const float last = findLast();
    if (last >= mGO_Player->transform()->position().z + 150) return;  // enough traffic ahead
    std::array<int, 5> pattern =
        LevelParameters::isDensityOpponentVehiclesHigh ? kDenseRows : kSparseRows;
    PermuteLaneSpeeds();
    const bool jam = M::mDistance > LevelParameters::TrafficJamDistance;
    if (jam) pattern = kSparseRows;
    for (int r = 0; r < 5; ++r) {
        setPos(pattern[static_cast<std::size_t>(r)]);
        if (jam) setcar = {true, false, false, true};
        // A clear lane passes over one free vehicle; a short pool leaves the rest of the row
        // empty.
        int j = 0;
        // j is both the lane and the number of free vehicles met in this row. With lanes 1 and 3
        // set, the second and fourth free vehicles are placed; the first and third stay free for
        // the next row.
        for (Pooled& vehicle : pool_) {
            if (j > 3) break;
            if (vehicle.object->activeSelf()) continue;
            if (setcar[static_cast<std::size_t>(j)]) {
                vehicle.object->SetActive(true);
                PlaceInRow(vehicle, j, r, last, jam);
            }
            j += 1;
        }
    }
}

void Opponent::PermuteLaneSpeeds() {
    if (LevelParameters::isTwoLane) {  // oncoming and forward speeds stay on their sides
        if (Draw(1) == 1) std::swap(spd[0], spd[1]);
        if (Draw(1) == 1) std::swap(spd[2], spd[3]);
        return;
    }
    // Swapping keeps the same four speeds and changes just which lane has which; an entry may be
    // swapped with itself.
    for (std::size_t k = 0; k < spd.size(); ++k)
        std::swap(spd[k], spd[static_cast<std::size_t>(Draw(3))]);
}

void Opponent::PlaceInRow(Pooled& vehicle, int lane, int row, float last, bool jam) {
    const float speed = spd[static_cast<std::size_t>(lane)];
    // With the farthest vehicle at 1100 and a gap of 20, normal rows stand at 1210 to 1290, while
    // jam rows close up at 1100 to 1180.
    const float rowZ = last + rowGap * static_cast<float>(row);
    if (!jam) {
        vehicle.opp->setOpp(speed, {LaneCentre(lane), 0, rowZ + 110});
        return;
    }
    WayCounter += 1;
    vehicle.opp->setOpp(speed, {lane == 3 ? 1.5f * initx : -1.5f * initx, 0, rowZ});
    if (WayCounter % 25 != 0) return;
    // Every 25th jam vehicle stands, or crawls, in a middle lane instead.
    const bool crawl = Draw(1) == 1 && M::mDistance <= LevelParameters::AccidentPointDistance - 500;
    const float x = Draw(1) == 1 ? 0.5f * initx : -0.5f * initx;
    // Replaces the outer-lane placement made above. A crawling vehicle keeps its 0.1 because
    // StepVehicle zeroes speeds just beyond ±initx, and x here is half of that. With the site at
    // 5000, none crawls once the distance passes 4500.
    vehicle.opp->setOpp(crawl ? 0.1f : 0.0f, {x, 0, rowZ});
}

void Opponent::setPos(int p) {
    const int a = Draw(3);
    setcar = {false, false, false, false};
    if (p == 2) {
        int c = Draw(3);
        // Keeps the two lanes distinct by moving a repeat to the next lane, wrapping round: a = 3
        // gives lane 0.
        if (c == a) c = (a + 1) % 4;
        setcar[static_cast<std::size_t>(c)] = true;
    } else if (p == 3) {
        setcar = {true, true, true, true};
        setcar[static_cast<std::size_t>(a)] = false;
        return;
    }
    setcar[static_cast<std::size_t>(a)] = true;
}

}  // namespace rd
