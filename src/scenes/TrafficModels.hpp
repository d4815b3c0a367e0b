// TrafficModels: the civilian vehicle templates and the traffic object that copies them.
#pragma once

namespace rd {

class GameObject;
class Transform;

// The templates under holder (cars, vans, a bus and a truck, in that order), each facing +z
// with its front at +z, laid out as the traffic code expects: child 0 the indicators (left and
// right as its children 0 and 1, off), a solid box collider on the vehicle itself for crashes
// with the player, a trigger slab under it on a child (tagged "Opp") for the contact rule
// between traffic vehicles, and a kinematic body. The generator tags the copies themselves.
void BuildTrafficModels(Transform* holder);
int TrafficModelCount();

// The inactive template holder "mGO_Vehicle" and the traffic object "Traffic" with the
// generator, wired to the player's vehicle and to the score label of the driving HUD.
GameObject* BuildTraffic(GameObject& playerVehicle);

}  // namespace rd
