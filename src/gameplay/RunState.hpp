// M: the live state of one run, shared by the vehicle, the traffic and the run controller.
#pragma once

#include <cstdint>

namespace rd {

class M {
  public:
    static inline std::int32_t TimeDelt = 110;  // frame time × this = the position smoothing
    static inline bool IsGO = true;             // traffic may advance
    static inline float SPD = 5.0f;             // the vehicle's speed as of its last frame
    static inline float mScore = 0;
    static inline float mDistance = 0;  // world units driven in this run
};

}  // namespace rd
