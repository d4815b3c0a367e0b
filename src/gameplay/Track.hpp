// Track: the endless road, a ring of segments recycled ahead of the camera, styled per city.
#pragma once

#include <cstdint>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace rd {

class Camera;
class GameObject;
class Transform;

// Sits on a city's road set, whose children are the segments in road order; every segment has
// the same variant children, one active at a time. Made by the run controller per run scene.
class Track : public Behaviour {
  public:
    static constexpr float trackLenth = 60;

    void Start() override;
    // Late, once the vehicle has placed the camera and the shake and the speed have moved and
    // widened it: the view tested is the one drawn this frame. (The road set is copied at the
    // run's start, after the camera's components, so its late step follows theirs.)
    void LateUpdate() override;

    // Lays the ring out from z = 0 in the current style (a restart keeps the style).
    void ResetGame();
    // Moves every segment that lies wholly behind the camera's view to the front of the ring.
    void DrawBG();

    std::int32_t roadStyle() const { return Noroad; }

  private:
    void ChangeStyle(Transform& segment);

    std::int32_t Noroad = 0;
    std::int32_t count = 0;  // moves since the last change of style; 1005 forces the next
    Ref<GameObject> mCemra;
};

// The least z of all the camera shows: a segment whose far end lies behind it is out of view.
float NearestZInView(const Camera& camera);

// Shows child `variant` of the segment and hides its other children.
void ShowOnlyVariant(Transform& segment, int variant);

}  // namespace rd
