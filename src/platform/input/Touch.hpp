// Touch: one finger on the screen as the game sees it in a frame.
#pragma once

#include "platform/math/Vector2.hpp"

namespace rd {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels from the bottom-left corner of the screen
    Vector2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace rd
