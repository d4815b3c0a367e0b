// FreshGame: the game's shared statics (run state, vehicle, level, run controller, screen state
// and profile) as a new process finds them, for fixtures that run the game.
#pragma once

#include <tuple>

#include "FreshProfile.hpp"
#include "gameplay/EndlessRun.hpp"
#include "gameplay/GamePlayUI.hpp"
#include "gameplay/LevelParameters.hpp"
#include "gameplay/Player.hpp"
#include "gameplay/RunState.hpp"
#include "menus/GameUi.hpp"

namespace rd::test {

// Every plain static the driving game shares across its components. A crash flag or a paused
// screen left behind by one test would otherwise stop the next test's run.
inline constexpr auto kGameStatics = std::make_tuple(
    &M::TimeDelt, &M::IsGO, &M::SPD, &M::mScore, &M::mDistance, &Player::CurrentCarType,
    &Player::isPlayerCrashed, &Player::CrashNumber, &Player::isHornOn,
    &GamePlayUI::isPlayerWonWithoutHorn, &LevelParameters::isTwoLane,
    &LevelParameters::isPercentageNaughtyVehiclesHigh,
    &LevelParameters::isDensityOpponentVehiclesHigh, &LevelParameters::TimeLimit,
    &LevelParameters::AccidentPointDistance, &LevelParameters::TrafficJamDistance, &GameUi::GameScr,
    &EndlessRun::chain, &EndlessRun::nearMisses, &EndlessRun::seconds, &EndlessRun::newBest);

// Their values before main, when no test has run yet.
inline const auto kGameStaticsAtStart =
    std::apply([](auto*... field) { return std::make_tuple(*field...); }, kGameStatics);

inline void ResetGame() {
    std::apply([](auto*... field) { std::tie(*field...) = kGameStaticsAtStart; }, kGameStatics);
    Player::MusicHorn = nullptr;
    GamePlayUI::MusicBG = nullptr;
    ResetProfile();
}

// A base for fixtures: each test starts from a fresh game. List it before any member that
// builds a scene.
struct FreshGame {
    FreshGame() { ResetGame(); }
};

}  // namespace rd::test
