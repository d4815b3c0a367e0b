// RoadView: what the driver sees of the road: its own vehicle and the traffic around it.
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"

namespace rd {

// One traffic vehicle as seen from the driver's seat; speeds are world units per frame,
// judged from how far it moved since the last look (0 when first seen).
struct SeenVehicle {
    float x = 0;
    float z = 0;
    float halfWidth = 1;
    float halfLength = 2.5f;
    float speed = 0;
    float drift = 0;  // sideways, x per frame: a lane change under way
    bool oncoming = false;
};

struct RoadView {
    bool valid = false;
    float x = 0;
    float z = 0;
    float speed = 0;  // own, from the last look
    float halfWidth = 1;
    float halfLength = 2.5f;
    float siteZ = 5000;  // the accident site, where the road ends, once it is in sight
    std::vector<SeenVehicle> traffic;  // within sight, ahead or just behind
};

// Looks at the driving scene each frame and remembers positions to judge speeds.
class RoadWatch {
  public:
    static constexpr float kSight = 220;  // how far ahead traffic matters

    RoadView Look();
    void Forget();

  private:
    std::unordered_map<const GameObject*, Vector3> last_;
    Ref<GameObject> player_;
    Ref<GameObject> traffic_;
    Ref<GameObject> site_;  // the traffic generator, parent of every traffic vehicle
    float lastPlayerZ_ = 0;
    bool seenPlayer_ = false;
    float lastSiteLook_ = -1e9f;
};

// The lane centres across the road, left to right, and their half width.
inline constexpr float kLaneWidth = 3.9f;
inline float LaneCentre(int lane) {
    return (static_cast<float>(lane) - 1.5f) * kLaneWidth;
}

}  // namespace rd
