// GameOverPanelChildren: the child order of the game-over screen and its result block, whose
// texts and win-only parts the run controller and the mission result write by index.
#pragma once

namespace rd {

namespace gameoverpanel {
inline constexpr int kWinBanner = 0;  // shown only after a win
inline constexpr int kResult = 1;
}  // namespace gameoverpanel

// The children of Result.
namespace gameoverresult {
inline constexpr int kHeadline = 0;
inline constexpr int kFrame = 1;
inline constexpr int kMainButton = 2;  // its child 0 is its label
inline constexpr int kWinOnly = 3;  // the level's missions and their stars, shown only after a win
inline constexpr int kCoinIcon = 4;
inline constexpr int kCoins = 5;  // coins earned
inline constexpr int kDiamondIcon = 6;
inline constexpr int kDiamonds = 7;  // diamonds earned
inline constexpr int kPlayAgain = 8;
inline constexpr int kScore = 9;
inline constexpr int kLossReason = 10;      // why a lost run ended; empty after a win
inline constexpr int kMainButtonLabel = 0;  // under MainButton
}  // namespace gameoverresult

// The children of WinOnly: one row per mission slot, each a star and the mission's title.
namespace winonly {
inline constexpr int kMission0 = 0;
inline constexpr int kMission1 = 1;
inline constexpr int kMission2 = 2;
}  // namespace winonly
namespace missionrow {
inline constexpr int kStar = 0;  // yellow when this run earned it, white when not
inline constexpr int kTitle = 1;
}  // namespace missionrow

}  // namespace rd
