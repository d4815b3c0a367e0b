// EndlessGhost: the best endless run, raced again: its vehicle drawn where it was at the same
// moment of driving, the gap in the HUD, and the path of a longer run kept as the new best.
#pragma once

#include <filesystem>
#include <optional>

#include "gameplay/GhostPath.hpp"
#include "platform/core/Component.hpp"

namespace rd {

class GamePlayUI;
class Player;
class Text;

// Sits in the driving scene of an endless run only, made with it. It reads the run and draws;
// it writes nothing the run reads, and its model has no collider, so a run goes the same with
// and without it. The kept path is read when the scene starts and again at each new run.
class EndlessGhost : public Behaviour {
  public:
    // Set by the scene.
    GameObject* model = nullptr;  // see-through, without colliders; inactive while unused
    Text* gapText = nullptr;      // "GHOST +12 M" ahead, "GHOST -30 M" behind
    Player* player = nullptr;
    GamePlayUI* run = nullptr;

    void Start() override;
    void Update() override;

    // Where the kept path lives: the data folder's, empty when the store has no folder.
    static std::filesystem::path File();

  private:
    void NewRun();
    void Place();
    void KeepIfBest();

    std::optional<GhostPath> best_;
    GhostPath current_;
    float lastDistance_ = 0;
    bool ended_ = false;  // the game-over screen of this run has been seen
    static constexpr int kNoGap = -2147483647 - 1;
    int shownGap_ = kNoGap;
};

}  // namespace rd
