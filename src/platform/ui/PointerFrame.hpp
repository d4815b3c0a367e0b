// PointerFrame: the pointers and typing of one frame, as the user-interface events consume them.
#pragma once

#include <string>
#include <vector>

#include "platform/math/Vector2.hpp"
#include "platform/ui/PointerEvents.hpp"

namespace rd {

struct PointerSample {
    int id = -1;        // -1 the mouse, else a finger id
    Vector2 position;   // screen pixels from the bottom-left corner
    bool down = false;  // went down this frame
    bool up = false;    // went up (or was cancelled) this frame; both for a tap within a frame
};

// Filled from Input once per frame by the user-interface system; tests and benchmarks can hand
// one to the event system directly.
struct PointerFrame {
    std::vector<PointerSample> pointers;
    std::string typed;
    std::string pasted;
    EditKeys keys;

    void Clear() {
        pointers.clear();
        typed.clear();
        pasted.clear();
        keys = {};
    }
};

}  // namespace rd
