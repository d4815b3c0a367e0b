// RoadView: the driver's look at the road: its vehicle, and the traffic by position and speed.
#include "app/autopilot/RoadView.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"

namespace rd {

namespace {

// A jump of more than this between two looks is a vehicle placed anew, not driving.
constexpr float kMaxStep = 3;
// The site appears some way ahead; looking for it now and then is enough.
constexpr float kSiteLookEvery = 50;

void HalfSize(const GameObject& object, float& halfWidth, float& halfLength) {
    if (const auto* box = object.GetComponentInChildren<BoxCollider>()) {
        halfWidth = box->size().x * 0.5f;
        halfLength = box->size().z * 0.5f;
    }
}

}  // namespace

RoadView RoadWatch::Look() {
    RoadView view;
    // Handles kept while the scene lives: searching the scene every frame costs more than the
    // game's own frame.
    if (!player_) player_ = GameObject::Find("Player");
    if (!traffic_) traffic_ = GameObject::Find("Traffic");
    GameObject* player = player_.get();
    if (!player) {
        Forget();
        return view;
    }
    view.valid = true;
    view.x = player->transform()->position().x;
    view.z = player->transform()->position().z;
    HalfSize(*player, view.halfWidth, view.halfLength);
    if (!site_ && view.z > lastSiteLook_ + kSiteLookEvery) {
        lastSiteLook_ = view.z;
        site_ = GameObject::Find("AccidentPoint(Clone)");
    }
    if (site_ && site_->activeInHierarchy()) view.siteZ = site_->transform()->position().z;
    if (seenPlayer_ && std::fabs(view.z - lastPlayerZ_) < kMaxStep) {
        view.speed = view.z - lastPlayerZ_;
    }
    lastPlayerZ_ = view.z;
    seenPlayer_ = true;

    std::unordered_map<const GameObject*, Vector3> seen;
    const std::vector<Transform*> none;
    for (Transform* child : traffic_ ? traffic_->transform()->children() : none) {
        GameObject* vehicle = child->gameObject();
        if (!vehicle->activeInHierarchy() || !vehicle->CompareTag("Opp")) continue;
        SeenVehicle car;
        car.x = vehicle->transform()->position().x;
        car.z = vehicle->transform()->position().z;
        car.oncoming = vehicle->transform()->forward().z < 0;  // it faces us
        seen[vehicle] = vehicle->transform()->position();
        if (car.z < view.z - 30 || car.z > view.z + kSight) continue;
        HalfSize(*vehicle, car.halfWidth, car.halfLength);
        auto last = last_.find(vehicle);
        if (last != last_.end() && std::fabs(car.z - last->second.z) < kMaxStep &&
            std::fabs(car.x - last->second.x) < kMaxStep) {
            car.speed = car.z - last->second.z;
            car.drift = car.x - last->second.x;
        }
        view.traffic.push_back(car);
    }
    last_ = std::move(seen);
    return view;
}

void RoadWatch::Forget() {
    last_.clear();
    seenPlayer_ = false;
    lastSiteLook_ = -1e9f;
}

}  // namespace rd
