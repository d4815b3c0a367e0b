// Autopilot: the automatic driver: it presses the game's buttons and keys the way a player does.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/autopilot/GapPlanner.hpp"
#include "app/autopilot/RoadView.hpp"
#include "gameplay/VehicleTuning.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/input/KeyCode.hpp"

namespace rd {

class ScriptedInput;
class UiSystem;

enum class DriveStyle { Clean, Fast };

// Works only through its ScriptedInput: Step, called before every frame, looks at the screen
// (which buttons are up, the road ahead, the time left) and decides what to press for the
// next frame. It never writes game state. From the menu it makes its way to the goal's city
// and level as a player does: the city selection, the welcome board, the city map, the
// missions screen, the garage's arrows to the goal's car when another one is selected, and
// START.
class Autopilot {
  public:
    // SignIn: on the sign-in screen. Menu: on a menu screen, on its way to the run. BackInMenu:
    // the menu is up again after ReturnToMenu. Stuck: the menu does not lead to the goal (a
    // locked city or level).
    enum class Phase {
        SignIn,
        Menu,
        StartScreen,
        Driving,
        Paused,
        OutOfCoins,
        GameOver,
        BackInMenu,
        Stuck
    };

    struct Goal {
        int city = 0;
        int level = 0;
        int car = 0;
        bool endless = false;  // ENDLESS on the game-mode screen instead of a level
    };

    Autopilot(ScriptedInput& input, UiSystem& ui, DriveStyle style, Goal goal);

    void Step();
    // The room kept round other vehicles when planning, in world units.
    struct Margin {
        float side;
        float ahead;
    };

    Phase phase() const { return phase_; }
    // Asks for the play-again button on the next game-over screen.
    void PlayAgain() { playAgain_ = true; }
    // Leaves the next game-over screen by its main button and waits in the menu it opens.
    void ReturnToMenu() { returning_ = true; }
    // Clicks the button at this path over the next two frames (down, then up).
    void Tap(const std::string& path);

  private:
    GameObject* Find(std::string_view path);
    bool Shown(std::string_view path);
    void StepNickName();
    void StepQuickStart();
    void StepMenu();  // AutopilotMenu.cpp
    bool PanelSettled(std::string_view path);
    std::string MenuButton(int screen) const;
    void StepDriving();
    void StepPaused();
    void ExpectJam(RoadView& view) const;
    void ExpectGiveWay(RoadView& view) const;
    bool DriveThroughJam(const RoadView& view, bool tilt);
    bool FollowWay(const RoadView& view, bool tilt, float finishZ, bool keepRight,
                   GapPlanner::Clearance clearance);
    void Steer(float targetX, float x, bool tilt);
    // One frame of steering: -1 left, 0 straight, 1 right, as a button steers.
    void SteerStep(int steer, bool tilt);
    void Hold(KeyCode key, bool down);
    void Pedals(bool brake, bool manualAccelerator);
    void ReleaseControls();
    struct Choice {
        float targetX = 0;
        bool brake = false;
    };
    struct Outcome {
        int crashFrame = -1;  // -1: no crash within the horizon
        float progress = 0;
    };
    // Ratings of the driven car in world units per frame.
    struct Specs {
        float topSpeed = tuning::TopSpeed(4);
        float acceleration = tuning::Acceleration(3);
        float brake = tuning::BrakePower(4.5f);
        float steering = tuning::Steering(3.5f);
    };
    void ReadSpecs();
    Choice Plan(const RoadView& view, Margin margin, bool betweenLanes);
    Outcome Simulate(const RoadView& view, const std::vector<SeenVehicle>& threats, float targetX,
                     bool brake, Margin margin) const;

    ScriptedInput& input_;
    UiSystem& ui_;
    DriveStyle style_;
    Goal goal_;
    Phase phase_ = Phase::SignIn;
    std::string tapPath_;
    bool tapDown_ = false;
    int pausedFrames_ = 0;
    bool playAgain_ = false;
    bool returning_ = false;
    bool leftRun_ = false;  // the main button was pressed on the way back
    int menuScreen_ = -1;   // the menu screen and selected car the taps below were made on
    int menuCar_ = -1;
    int menuTaps_ = 0;
    float targetX_ = 1.95f;
    bool oncoming_ = false;
    float steerStrength_ = 1;
    Specs specs_;  // oncoming traffic seen on the left this run
    RoadWatch watch_;
    GapPlanner gaps_;
    std::vector<SeenVehicle> threats_;  // the lane planner's vehicles that can come in the way
    std::unordered_map<std::string, Ref<GameObject>> canvases_;
};

}  // namespace rd
