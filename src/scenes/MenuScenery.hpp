// MenuScenery: the main menu's moving road with its car, and the menu's orbit cameras.
#pragma once

#include "platform/math/Vector3.hpp"

namespace rd {

class GameObject;

// Where the road scenery's parts sit, by child index; Track4UI shows them on the main menu.
namespace menuscenery {
inline constexpr int kTrack = 0;        // the segments
inline constexpr int kCar = 1;          // one car per car number, the selected one shown
inline constexpr int kOrbitCamera = 2;  // the inset that circles the car
inline constexpr int kSegments = 4;
inline constexpr int kVariants = 6;  // four themes, then two special pieces
// The inset's place on the screen, in fractions from the bottom left; the main menu
// captions it.
inline constexpr float kInsetX = 0.77f;
inline constexpr float kInsetY = 0.22f;
inline constexpr float kInsetWidth = 0.21f;
inline constexpr float kInsetHeight = 0.26f;
}  // namespace menuscenery

// Under the root "MenuRoad": the road of kSegments segments with Track4UI, the car and the
// inset camera with CameraRotate. Puts TouchOrbit (kept on by a ScriptEnabler) on `camera`
// around the shop's stand at `stand`, and a spinning beacon in the garage. Returns the root.
GameObject* BuildMenuScenery(GameObject& camera, Vector3 stand);

}  // namespace rd
