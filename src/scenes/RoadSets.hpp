// RoadSets: each city's road set, a ring of segments with the city's styles and transitions.
#pragma once

#include <cstdint>

namespace rd {

class GameObject;
class Light;
class Transform;
struct Color;

inline constexpr int kRoadSegments = 8;  // 480 units: the far end hides in the fog

// How many variant children each segment of a city has: the styles, then the transitions.
int RoadVariantCount(int city);

// Sets the sky, the haze, the ambient light and the night's lights of a city (New York's
// night, Dubai's desert haze, Toronto's autumn light) into RenderSettings and onto the sun when
// given, and returns the sky colour for the camera.
Color ApplyCityAir(int city, Light* sun = nullptr);
// Whether the city is driven at night (its street lamps and the vehicles' lamps light the road).
bool IsNightCity(int city);

// One 60-unit piece of a city's road, centred on piece: the road and, by variant, a style's
// scenery or a transition over the first style's (RoadVariantCount variants in all).
void BuildRoadPiece(Transform* piece, int city, int variant, std::uint32_t seed);

// The road set of a city under parent: a Track on the set, kRoadSegments segments as its
// children, each with every variant as children in variant order (variant 0 shown).
GameObject* BuildRoadSet(Transform* parent, int city);

}  // namespace rd
