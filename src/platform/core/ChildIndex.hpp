// ChildIndex: the builders' check of a child-order contract, for screens and models alike.
#pragma once

namespace rd {

class GameObject;

// Logs an error naming the object when it is not child `index` of its parent, so a reordered
// screen or model fails its tests at once; true when it is (or there is no object to check).
bool ExpectChildIndex(const GameObject* object, int index);

}  // namespace rd
