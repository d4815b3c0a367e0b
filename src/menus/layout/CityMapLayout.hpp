// CityMapLayout: the level buttons under the city map panel and a level button's children.
#pragma once

namespace rd::citymap {

inline constexpr int kLevels = 0;        // the panel's first child holds exactly the ten buttons
inline constexpr int kStarRule = 1;      // the stars won and what they open
inline constexpr int kStarRuleText = 0;  // of the star rule's plate
inline constexpr int kLevelCount = 10;
inline constexpr int kMissionCount = 3;

inline constexpr int kLockMark = 0;
inline constexpr int kFirstWonStar = 1;    // missions 0, 1, 2 at 1, 2, 3
inline constexpr int kFirstEmptyStar = 4;  // missions 0, 1, 2 at 4, 5, 6
inline constexpr int kNumber = 7;          // the level's number as the player reads it

}  // namespace rd::citymap
