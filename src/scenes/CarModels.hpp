// CarModels: the sixteen emergency vehicles, four of each kind in four tiers.
#pragma once

namespace rd {

class GameObject;
class Transform;

// One car model under parent, laid out as the vehicle code expects: child 0 the body (pitched
// and leaned while driving), child 1 the wheel group with four wheels, child 2 the roof part
// (light bar, and the ladder of a fire truck). The model spans 2 × 2 × 5 units from the ground.
GameObject* BuildCarModel(Transform* parent, int carNumber);

// All sixteen, as children 0 to 15 of holder.
void BuildCarModels(Transform* holder);

}  // namespace rd
