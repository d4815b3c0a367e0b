// GameOverPanelChildren: the child order of the game-over screen and its result block, whose
// texts and win-only parts the run controller and the mission result write by index.
#pragma once

namespace rd {

struct GameOverPanelChild {
    enum : int {
        WinBanner = 0,  // shown only after a win
        Result = 1,
    };
};

// The children of Result.
struct GameOverResultChild {
    enum : int {
        Headline = 0,
        Frame = 1,
        MainButton = 2,  // its child 0 is its label
        WinOnly = 3,     // the level's missions and their stars, shown only after a win
        CoinIcon = 4,
        Coins = 5,  // coins earned
        DiamondIcon = 6,
        Diamonds = 7,  // diamonds earned
        PlayAgain = 8,
        Score = 9,
        LossReason = 10,  // why a lost run ended; empty after a win
    };
    static constexpr int kMainButtonLabel = 0;  // under MainButton
};

// The children of WinOnly: one row per mission slot, each a star and the mission's title.
struct WinOnlyChild {
    enum : int {
        Mission0 = 0,
        Mission1 = 1,
        Mission2 = 2,
    };
};
struct MissionRowChild {
    enum : int {
        Star = 0,  // yellow when this run earned it, white when not
        Title = 1,
    };
};

}  // namespace rd
