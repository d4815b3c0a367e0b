// Math: one include for all of the engine's maths types.
#pragma once

#include "platform/math/Mathf.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"
