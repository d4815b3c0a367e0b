// AccidentSite: the scene at the end of every run, and the stars that celebrate reaching it.
#pragma once

namespace rd {

class GameObject;
class Transform;

// Two crashed cars across the road, cones, flares and a warning board; inactive, to be copied.
GameObject* BuildAccidentSite(Transform* parent);

// A burst of gold stars over the road; hidden until a run is won.
GameObject* BuildStarsEffect();

}  // namespace rd
