// RunResult: the game-over screen's texts and the profile as the run left them.
#include "app/replay/RunResult.hpp"

#include <algorithm>
#include <cstdio>

#include "app/replay/JsonLine.hpp"
#include "gameplay/EndlessRun.hpp"
#include "gameplay/GamePlayUI.hpp"
#include "gameplay/Player.hpp"
#include "gameplay/RunState.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/math/Saturating.hpp"
#include "platform/ui/Text.hpp"
#include "profile/EndlessBest.hpp"
#include "profile/GameShop.hpp"

namespace rd {

namespace {

// One decimal, as a person reads a distance or a clock; the trace has the exact values.
std::string Tenths(float value) {
    // The float widens to double because snprintf takes no float. It rounds to one place, so
    // 1234.56 gives "1234.6", and it cuts the text at 31 characters rather than overrun the
    // buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

}  // namespace

// Gives a result only on the frame where the panel goes from hidden to shown. While it stays up,
// gameOverShown_ holds further results back; a hidden panel or a missing canvas arms the watcher
// again.
std::optional<std::string> RunResultWatcher::Step() {
    GamePlayUI* run = canvas_.Component<GamePlayUI>();
    const bool shown = run && run->GameOverPanel && run->GameOverPanel->activeInHierarchy();
    const bool ended = shown && !gameOverShown_;
    gameOverShown_ = shown;
    // Frames count only while the canvas exists and the panel is down, so the frame that brings
    // the panel up is not included.
    if (run && !shown) ++frames_;
    if (!ended) return std::nullopt;
    // The line has to be built before the reset, since both kinds of line print frames_.
    std::string line = Line(run);
    frames_ = 0;
    return line;
}

// An endless run has no level, stars or time: how far it went, what it scored, its chains.
std::string RunResultWatcher::EndlessLine() const {
    const GameShop& shop = GameShop::IS();
    JsonLine line;
    line.BeginObject();
    line.Key("mode").Value("endless");
    line.Key("city").Value(shop.mGameLoc);
    line.Key("car").Value(shop.CarSel);
    line.Key("seed").Value(static_cast<std::uint64_t>(seed_));
    line.Key("distance").Raw(Tenths(M::mDistance));
    line.Key("score").Value(ToIntClamped(M::mScore));
    line.Key("near_misses").Value(EndlessRun::nearMisses);
    line.Key("longest_chain").Value(EndlessRun::chain.longest());
    line.Key("crashes").Value(Player::CrashNumber);
    // ShowEndlessGameOver records the run and sets newBest before it opens the panel, so the best
    // is read here after this run has been entered.
    const EndlessBest best = ReadEndlessBest();
    line.Key("new_best").Value(EndlessRun::newBest);
    line.Key("best_distance").Raw(Tenths(best.distance));
    line.Key("best_score").Value(best.score);
    // The coins this run earned are already in the total, added by ShowEndlessGameOver.
    line.Key("coins").Value(shop.mTotalCoins);
    line.Key("fuel").Value(shop.mTotalFuel);
    line.Key("frames").Value(frames_);
    line.EndObject();
    return std::string{line.text()};
}

std::string RunResultWatcher::Line(const GamePlayUI* run) const {
    if (EndlessRun::On()) return EndlessLine();
    // The win is recognised by the exact wording on the screen; a missing text or any other
    // wording counts as lost.
    const bool won = run && run->GameOverText && run->GameOverText->text() == "You Won";
    const GameShop& shop = GameShop::IS();
    JsonLine line;
    line.BeginObject();
    line.Key("result").Value(won ? "won" : "lost");
    line.Key("city").Value(shop.mGameLoc);
    line.Key("level").Value(shop.curLevel);
    line.Key("car").Value(shop.CarSel);
    line.Key("seed").Value(static_cast<std::uint64_t>(seed_));
    line.Key("distance").Raw(Tenths(M::mDistance));
    // The clock can be a little below zero when the run ends: -0.2 is written as 0.0.
    line.Key("time_left").Raw(Tenths(run ? std::max(0.0f, run->TimeValue) : 0.0f));
    line.Key("crashes").Value(Player::CrashNumber);
    // The flag has the opposite sense, so it is negated: true there means no siren here.
    line.Key("siren").Value(!GamePlayUI::isPlayerWonWithoutHorn);
    line.Key("stars").BeginArray();
    const auto& stars = shop.CityLevelMissionCompleted;
    // Both indexes are checked against the grid before it is read. Outside it, the array still has
    // three entries, all 0.
    const bool inGrid = shop.mGameLoc >= 0 && shop.curLevel >= 0 &&
                        shop.mGameLoc < stars.GetLength(0) && shop.curLevel < stars.GetLength(1);
    for (int mission = 0; mission < 3; ++mission) {
        line.Value(inGrid ? stars(shop.mGameLoc, shop.curLevel, mission) : 0);
    }
    line.EndArray();
    line.Key("coins").Value(shop.mTotalCoins);
    line.Key("diamonds").Value(shop.mTotalDiamonds);
    line.Key("fuel").Value(shop.mTotalFuel);
    line.Key("frames").Value(frames_);
    line.EndObject();
    return std::string{line.text()};
}

}  // namespace rd
