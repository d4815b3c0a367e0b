// LevelParameters: the chosen level's traffic rules and time limit, derived from the profile.
#pragma once

#include "platform/core/Component.hpp"

namespace rd {

// Sits in the driving scene and fills the statics when the scene is created.
class LevelParameters : public Behaviour {
  public:
    static inline bool isTwoLane = false;
    static inline bool isPercentageNaughtyVehiclesHigh = false;
    static inline bool isDensityOpponentVehiclesHigh = false;
    static inline float TimeLimit = 150;
    static inline float AccidentPointDistance = 5000;
    static inline float TrafficJamDistance = 4000;
    // The distance an endless run gives the site and the jam: never reached.
    static constexpr float kNoEnd = 1e9f;

    void Awake() override { SetLevelParameters(); }
    // Reads only the profile's curLevel; levels outside 1 to 9 get the first level's row.
    void SetLevelParameters();
    // The seconds a run of this level (curLevel 0 to 9) has; the menu shows it before the run.
    static float TimeLimitOf(int level);
};

}  // namespace rd
