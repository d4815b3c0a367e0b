// RoadSets: each city's road set, a ring of segments with the city's styles and transitions.
#pragma once

namespace rd {

class GameObject;
class Transform;
struct Color;

inline constexpr int kRoadSegments = 8;  // 480 units: the far end hides in the fog

// How many variant children each segment of a city has: the styles, then the transitions.
int RoadVariantCount(int city);

// Sets the sky, the haze and the ambient light of a city (Dubai's desert haze, Toronto's
// autumn light) into RenderSettings and returns the sky colour for the camera.
Color ApplyCityAir(int city);

// The road set of a city under parent: a Track on the set, kRoadSegments segments as its
// children, each with every variant as children in variant order (variant 0 shown).
GameObject* BuildRoadSet(Transform* parent, int city);

}  // namespace rd
