// RoadSets: each city's road set, a ring of segments with the city's styles and transitions.
#pragma once

namespace rd {

class GameObject;
class Transform;

inline constexpr int kRoadSegments = 8;  // 480 units: the far end hides in the fog

// How many variant children each segment of a city has: the styles, then the transitions.
int RoadVariantCount(int city);

// The road set of a city under parent: a Track on the set, kRoadSegments segments as its
// children, each with every variant as children in variant order (variant 0 shown).
GameObject* BuildRoadSet(Transform* parent, int city);

}  // namespace rd
