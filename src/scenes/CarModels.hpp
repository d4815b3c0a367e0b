// CarModels: the sixteen emergency vehicles, four of each kind in four tiers.
#pragma once

namespace rd {

class GameObject;
class Transform;

// One car model under parent, its children as CarModelLayout names them: the body, the wheel
// group with four wheels, the roof part. The model spans 2 × 2 × 5 units from the ground.
GameObject* BuildCarModel(Transform* parent, int carNumber);

// All sixteen, as children 0 to 15 of holder.
void BuildCarModels(Transform* holder);

}  // namespace rd
