// OpponentFixture: the driving scene with its traffic pool at hand, and ways to lay out traffic.
#pragma once

#include <vector>

#include "DrivingFixture.hpp"
#include "gameplay/OppObj.hpp"
#include "gameplay/Opponent.hpp"
#include "gameplay/RunState.hpp"
#include "platform/physics/BoxCollider.hpp"

namespace rd::test {

// Lane centres as the generator computes them, (lane − 1.5) × 3.9 in single precision: the
// literals −5.85 … 5.85 differ from them in the last bit.
constexpr float LaneCentre(int lane) {
    return (static_cast<float>(lane) - 1.5f) * 3.9f;
}
inline constexpr float kLanes[4] = {LaneCentre(0), LaneCentre(1), LaneCentre(2), LaneCentre(3)};

class OpponentFixture : public DrivingFixture {
  protected:
    // Loads the scene at this level (its traffic rules) and starts the run.
    void LoadLevel(int level, int car = 0) {
        GameShop::IS().curLevel = level;
        Load(car);
        GameObject* object = GameObject::Find("Traffic");
        ASSERT_NE(object, nullptr);
        traffic = object->GetComponent<Opponent>();
        ASSERT_NE(traffic, nullptr);
        ASSERT_EQ(traffic->poolSize(), Opponent::kPoolSize);
    }

    OppObj& Vehicle(int i) { return *traffic->vehicle(i); }
    Vector3 At(int i) { return Vehicle(i).transform()->position(); }
    bool Active(int i) { return Vehicle(i).gameObject()->activeSelf(); }
    Vector3 Size(int i) { return Vehicle(i).GetComponent<BoxCollider>()->size(); }
    std::vector<int> ActiveVehicles() {
        std::vector<int> found;
        for (int i = 0; i < traffic->poolSize(); ++i) {
            if (Active(i)) found.push_back(i);
        }
        return found;
    }

    // Keeps the player's vehicle standing at this z in the right-hand lane.
    void StandPlayerAt(float z, float x = 2) {
        player->spd = 0;
        player->transform()->SetPosition({x, 0, z});
    }
    float PlayerZ() const { return player->transform()->position().z; }

    // Every pool vehicle free and far behind, out of every probe and contact.
    void ClearRoad() {
        for (int i = 0; i < traffic->poolSize(); ++i) {
            Vehicle(i).setOpp(0, {0, 0, -1000.0f - 30.0f * static_cast<float>(i)});
            Vehicle(i).gameObject()->SetActive(false);
        }
    }
    // One pool vehicle placed as the generator places it.
    OppObj& Put(int i, float x, float aheadOfPlayer, float speed = 0) {
        Vehicle(i).gameObject()->SetActive(true);
        Vehicle(i).setOpp(speed, {x, 0, PlayerZ() + aheadOfPlayer});
        return Vehicle(i);
    }

    // Frames until vehicle i stops gliding, at most limit; returns how many ran.
    int GlideFrames(int i, int limit = 400) {
        int frames = 0;
        while (Vehicle(i).gliding() && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }

    Opponent* traffic = nullptr;
};

}  // namespace rd::test
