// SceneryTextures: the painted layers of the cities: asphalt, walls and road signs.
#pragma once

#include <string_view>

#include "platform/render/SurfaceTextures.hpp"

namespace rd {

enum class Facade { Glass, Brick, Plaster, Corrugated };

// Each names its layer (painted when a renderer uploads it) and returns how a part wears it.
// The road's asphalt with its lane markings, on a part painted in the markings' colour: four
// lanes across roadWidth, a dash every dashPeriod.
SurfaceMapping AsphaltSurface(float roadWidth, float dashPeriod);
// Walls with windows, some lit at night; roofs stay plain.
SurfaceMapping FacadeSurface(Facade facade);
// A gantry's sign: a place's name over an arrow and its distance in kilometres, stretched once
// over a sign 3 units wide for each unit of height.
SurfaceMapping SignSurface(std::string_view place, int kilometres);

}  // namespace rd
