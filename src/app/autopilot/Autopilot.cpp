// Autopilot: the quick-start menu, start screen, resume offers and the driving policy: free lane,
// safe gap. The way through the menu scene is in AutopilotMenu.cpp.
#include "app/autopilot/Autopilot.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "gameplay/GamePlayUI.hpp"
#include "gameplay/Player.hpp"
#include "gameplay/VehicleTuning.hpp"
#include "menus/GameUi.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"
#include "profile/GameShop.hpp"

namespace rd {

namespace {

constexpr const char* kQuickStart = "QuickStart";
constexpr const char* kMenu = "GameUi";
constexpr const char* kSignIn = "SignIn";
constexpr const char* kGuest = "SignIn/Login/Card/Guest";
constexpr const char* kNickNameField = "SignIn/EnterNickName/Card/NickName";
constexpr const char* kNickNameStart = "SignIn/EnterNickName/Card/Start";
constexpr const char* kNickName = "Autopilot";
constexpr const char* kDrive = "QuickStart/Menu/Drive";
constexpr const char* kNextCar = "QuickStart/Menu/Next";
constexpr const char* kStart = "GamePlayCanvas/StartPanel/Start";
constexpr const char* kGameOver = "GamePlayCanvas/GameOverPanel";
constexpr const char* kPlayAgain = "GamePlayCanvas/GameOverPanel/Result/PlayAgain";
constexpr const char* kMainButton = "GamePlayCanvas/GameOverPanel/Result/Main";
constexpr const char* kContinue = "GamePlayCanvas/PauseMenu/Continue";
constexpr const char* kEndRun = "GamePlayCanvas/PauseMenu/EndRun";
constexpr const char* kNoCoins = "GamePlayCanvas/CoinsNotAvailable";
constexpr const char* kSirenOff = "GamePlayCanvas/Controls/Siren/HornOn";  // shown while off
constexpr const char* kSirenOn = "GamePlayCanvas/Controls/Siren/HornOff";
constexpr const char* kPedals = "GamePlayCanvas/Controls/Pedals";
constexpr const char* kSteeringButtons = "GamePlayCanvas/Controls/Steering";

// Kept this far inside the lane limit, where the steering stops: a lane change that ends on the
// limit would lose its last step.
constexpr float kEdgeMargin = 0.2f;
constexpr float kEdge = static_cast<float>(tuning::kLaneLimit) - kEdgeMargin;
constexpr int kPauseMenuFrames = 25;  // the pause menu slides in before it takes a tap
constexpr float kTilt = 0.3f;         // the most the driver tilts the phone, about 17 degrees
constexpr float kWrongSideCost = 30;  // in world units of progress
constexpr float kTrafficHaltsBeforeSite = 100;
constexpr int kHorizonFrames = 150;  // how far ahead the lane planner rolls the road
constexpr Autopilot::Margin kSafeMargin{0.35f, 2.0f};
constexpr Autopilot::Margin kThinMargin{0.1f, 0.5f};
constexpr float kJamBeforeSite = 1000;  // where the traffic jam begins
constexpr float kJamSeenAhead = 150;    // about as far as a stop is planned ahead
// Traffic gives way to the siren within 60 ahead; a little more covers our closing in while
// its lane change starts.
constexpr float kGiveWayAhead = 80;
// The jam is planned this far before the traffic halts, so that the way in is chosen while
// there is still room to steer into the free middle lane.
constexpr float kJamPlanAhead = 150;
// Room kept in the gaps of the jam: the steering is followed to within half a step, and the
// planner slices the road in half units.
constexpr GapPlanner::Clearance kGapClearance{0.06f, 0.3f};
// Below top speed by this much the driver counts as held up, and looks for a way past.
constexpr float kHeldUp = 0.02f;
constexpr float kWayAhead = 150;  // how far that way must stay clear
// Room kept round moving traffic on such a way: as much as the lane planner keeps.
constexpr GapPlanner::Clearance kWayClearance{0.35f, 2.0f};
constexpr float kTiltPerStep = 0.2f;  // the tilt the game steers by as much as a button

bool SceneIs(std::string_view name) {
    const Scene* active = SceneManager::GetActiveScene();
    return active && active->name() == name;
}

}  // namespace

Autopilot::Autopilot(ScriptedInput& input, UiSystem& ui, DriveStyle style, Goal goal)
    : input_(input), ui_(ui), style_(style), goal_(goal) {}

void Autopilot::ReadSpecs() {
    // The car's ratings as the garage shows them, in the units the vehicle drives by.
    const GameShop& shop = GameShop::IS();
    // An endless run drives the garage's car; the career's goes there for the goal's first.
    const auto i = static_cast<std::size_t>(goal_.endless ? shop.CarSel : goal_.car);
    auto rating = [i](const std::vector<float>& values, float fallback) {
        return i < values.size() ? values[i] : fallback;
    };
    specs_.topSpeed = tuning::TopSpeed(rating(shop.CurSpeed, 4));
    specs_.acceleration = tuning::Acceleration(rating(shop.CurAccln, 3));
    specs_.brake = tuning::BrakePower(rating(shop.CurBrake, 4.5f));
    specs_.steering = tuning::Steering(rating(shop.CurSteer, 3.5f));
}

// Buttons are looked up below their canvas, whose handle is kept: a search of the whole scene
// for every button every frame would cost more than the game's own frame. A menu's canvas
// counts only while its scene is the active one.
GameObject* Autopilot::Find(std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string root{path.substr(0, slash)};
    if ((root == kQuickStart || root == kMenu || root == kSignIn) && !SceneIs(root)) {
        return nullptr;
    }
    Ref<GameObject>& canvas = canvases_[root];
    if (!canvas) canvas = GameObject::Find(root);
    if (!canvas || slash == std::string_view::npos) return canvas.get();
    Transform* found = canvas->transform()->Find(path.substr(slash + 1));
    return found ? found->gameObject() : nullptr;
}

bool Autopilot::Shown(std::string_view path) {
    GameObject* object = Find(path);
    return object && object->activeInHierarchy();
}

void Autopilot::Tap(const std::string& path) {
    if (tapPath_.empty()) tapPath_ = path;
}

void Autopilot::Step() {
    if (tapDown_) {  // the second frame of a click
        input_.PointerUp();
        tapDown_ = false;
        tapPath_.clear();
        return;
    }
    if (!tapPath_.empty()) {
        GameObject* button = Shown(tapPath_) ? Find(tapPath_) : nullptr;
        if (!button || !button->GetComponent<RectTransform>()) {
            tapPath_.clear();  // gone before it was clicked: decide again
        } else {
            ui_.layout().Run();
            input_.PointerDown(button->GetComponent<RectTransform>()->screenRect().center());
            tapDown_ = true;
            return;
        }
    }
    if (Shown(kNickNameField)) {
        phase_ = Phase::SignIn;
        StepNickName();
    } else if (Shown(kGuest)) {
        phase_ = Phase::SignIn;
        Tap(kGuest);
    } else if (Shown(kDrive)) {
        phase_ = Phase::Menu;
        StepQuickStart();
    } else if (SceneIs(kMenu)) {
        StepMenu();
    } else if (Shown(kGameOver)) {
        phase_ = Phase::GameOver;
        ReleaseControls();
        if (returning_ && !leftRun_ && Shown(kMainButton)) {
            leftRun_ = true;
            Tap(kMainButton);
        } else if (playAgain_ && Shown(kPlayAgain)) {
            playAgain_ = false;
            oncoming_ = false;
            watch_.Forget();
            Tap(kPlayAgain);
        }
    } else if (Shown(kStart)) {
        phase_ = Phase::StartScreen;
        ReadSpecs();
        Tap(kStart);
    } else if (GameUi::GameScr == Scr::GamePauseScr) {
        StepPaused();
    } else if (GameUi::GameScr == Scr::GamePlayScr) {
        phase_ = Phase::Driving;
        pausedFrames_ = 0;
        StepDriving();
    }
}

// The field has the keyboard once its panel shows: the name is typed on one frame and the start
// button pressed once the field shows it.
void Autopilot::StepNickName() {
    const InputField* field = Find(kNickNameField)->GetComponent<InputField>();
    if (field && field->text() == kNickName) {
        Tap(kNickNameStart);
    } else if (field && field->text().empty() && field->isFocused()) {
        input_.Type(kNickName);
    }
}

void Autopilot::StepQuickStart() {
    const GameShop& shop = GameShop::IS();
    // The showcase steps one car per click, as a player browses to the car they want.
    Tap(shop.CarSel != goal_.car && Shown(kNextCar) ? kNextCar : kDrive);
}

void Autopilot::StepPaused() {
    ReleaseControls();
    if (Shown(kNoCoins)) {
        phase_ = Phase::OutOfCoins;
        return;
    }
    phase_ = Phase::Paused;
    if (++pausedFrames_ < kPauseMenuFrames) return;
    // A player who cannot pay for the resume ends an endless run there, as the offer lets them.
    const bool canPay =
        GameShop::IS().mTotalCoins >= GamePlayUI::ResumePriceCharged(Player::CrashNumber);
    if (goal_.endless && !canPay && Shown(kEndRun)) {
        pausedFrames_ = 0;
        Tap(kEndRun);
    } else if (Shown(kContinue)) {
        pausedFrames_ = 0;
        Tap(kContinue);
    }
}

void Autopilot::StepDriving() {
    RoadView view = watch_.Look();
    if (!view.valid) return;
    const bool sirenOn = Shown(kSirenOn);
    ExpectJam(view);
    if (sirenOn) ExpectGiveWay(view);
    if ((style_ == DriveStyle::Fast) != sirenOn && (Shown(kSirenOff) || sirenOn))
        input_.Tap(KeyCode::Space);
    // Tilt steering hides the steering buttons; the accelerator is manual when its pedal shows.
    const bool tilt = !Shown(kSteeringButtons);
    steerStrength_ = tilt ? kTilt * tuning::kTiltToSteer : 1;
    if (DriveThroughJam(view, tilt)) return;
    Choice choice = Plan(view, kSafeMargin, false);
    // Near the site the halted traffic leaves only gaps between lanes: look for a way through
    // them. Stopped with every way blocked by the safety margin: creep on with a thin one, since
    // a standing vehicle cannot steer out of its corner.
    if (choice.brake && view.z > view.siteZ - kTrafficHaltsBeforeSite - 100) {
        choice = Plan(view, kSafeMargin, true);
    }
    if (choice.brake && view.speed < 0.05f) choice = Plan(view, kThinMargin, true);
    // Held up by traffic: a way past it at full throttle beats braking or following.
    const bool heldUp = choice.brake || view.speed < specs_.topSpeed - kHeldUp;
    const float wayEnd = std::min(view.z + kWayAhead, view.siteZ - tuning::kStopBeforeSite);
    if (heldUp && FollowWay(view, tilt, wayEnd, oncoming_, kWayClearance)) return;
    targetX_ = choice.targetX;
    const bool brake = choice.brake;
    Steer(targetX_, view.x, tilt);
    Pedals(brake, Shown(kPedals));
}

// In the jam the outer lanes stand: a vehicle there still rolling as we come up to the jam is
// taken as standing already, or it stops in front of us when we get there.
void Autopilot::ExpectJam(RoadView& view) const {
    if (view.z < view.siteZ - kJamBeforeSite - kJamSeenAhead) return;
    for (SeenVehicle& other : view.traffic) {
        if (std::fabs(other.x) > kLaneWidth && !other.oncoming) other.speed = 0;
    }
}

// With the siren on, traffic in the middle lanes just ahead pulls over into the outer lane of
// its side. Until it does, it is seen there as well: a vehicle alongside in the outer lane is
// pushed into.
void Autopilot::ExpectGiveWay(RoadView& view) const {
    if (view.z > view.siteZ - kJamBeforeSite) return;  // no one gives way in the jam
    const std::size_t seen = view.traffic.size();
    for (std::size_t i = 0; i < seen; ++i) {
        const SeenVehicle& other = view.traffic[i];
        if (other.drift != 0 || std::fabs(other.x) >= kLaneWidth || other.z < view.z ||
            other.z > view.z + kGiveWayAhead) {
            continue;
        }
        SeenVehicle pulledOver = other;
        pulledOver.x = other.x < 0 ? LaneCentre(0) : LaneCentre(3);
        view.traffic.push_back(pulledOver);
    }
}

// Near the site the traffic halts: follow a way through its gaps when there is one. With none,
// the fast driver drives into the jam, takes the resume offer and passes through while its
// vehicle flashes; the clean one waits behind, as the lane planner decides.
bool Autopilot::DriveThroughJam(const RoadView& view, bool tilt) {
    const float haltZ = view.siteZ - kTrafficHaltsBeforeSite;
    if (view.z < haltZ - kJamPlanAhead) return false;
    if (FollowWay(view, tilt, view.siteZ - tuning::kStopBeforeSite, false, kGapClearance))
        return true;
    // Once the traffic stands the look ahead is exact: no way now means no way at all.
    if (style_ != DriveStyle::Fast || view.z < haltZ) return false;
    SteerStep(0, tilt);
    Pedals(false, Shown(kPedals));
    return true;
}

// Drives on at full throttle along a way that stays clear up to finishZ, if there is one.
bool Autopilot::FollowWay(const RoadView& view, bool tilt, float finishZ, bool keepRight,
                          GapPlanner::Clearance clearance) {
    const GapPlanner::Car car{specs_.topSpeed, specs_.acceleration, specs_.steering};
    GapPlanner::Goal goal{finishZ, view.siteZ - kTrafficHaltsBeforeSite};
    // The whole vehicle on our side of the middle: oncoming traffic pulls over for the siren
    // into lanes no look ahead can foresee.
    if (keepRight) goal.leftmostX = view.halfWidth;
    const std::optional<int> steer = gaps_.Steer(view, car, goal, clearance);
    if (!steer) return false;
    SteerStep(*steer, tilt);
    Pedals(false, Shown(kPedals));
    // The lane planner takes over from the lane we are in.
    targetX_ = std::clamp(LaneCentre(static_cast<int>(std::lround(view.x / kLaneWidth + 1.5f))),
                          -kEdge, kEdge);
    return true;
}

void Autopilot::SteerStep(int steer, bool tilt) {
    if (tilt) {
        input_.SetAcceleration({kTiltPerStep * static_cast<float>(steer), 0, -1});
        return;
    }
    Hold(KeyCode::RightArrow, steer > 0);
    Hold(KeyCode::LeftArrow, steer < 0);
}

void Autopilot::Hold(KeyCode key, bool down) {
    if (down)
        input_.Press(key);
    else
        input_.Release(key);
}

Autopilot::Choice Autopilot::Plan(const RoadView& view, Margin margin, bool betweenLanes) {
    // Oncoming traffic keeps to the left half: once seen, the left lanes are not ours.
    for (const SeenVehicle& car : view.traffic) {
        if (car.oncoming && car.x < 0) oncoming_ = true;
    }
    // Only vehicles whose path over the horizon can meet ours need the frame-by-frame check.
    threats_.clear();
    const float reach = std::max(view.speed, specs_.topSpeed) * kHorizonFrames;
    for (const SeenVehicle& car : view.traffic) {
        const float travel = car.speed * kHorizonFrames;
        const float room = car.halfLength + view.halfLength + margin.ahead;
        if (car.z + std::max(0.0f, travel) + room > view.z &&
            car.z + std::min(0.0f, travel) - room < view.z + reach) {
            threats_.push_back(car);
        }
    }
    Choice best;
    best.targetX = targetX_;
    float bestValue = -1e9f;
    // Lane centres, or every quarter lane across the road.
    const int steps = betweenLanes ? 13 : 4;
    for (int k = 0; k < steps; ++k) {
        const float centre = betweenLanes ? -kEdge + 2 * kEdge * static_cast<float>(k) / 12
                                          : std::clamp(LaneCentre(k), -kEdge, kEdge);
        // Overtaking on the oncoming side only pays when it gains a lot while traffic comes.
        // Oncoming traffic pulls over for the siren into the other left lane, so with it on
        // every left lane counts as taken while traffic comes.
        const float sameLane = style_ == DriveStyle::Fast ? kLaneWidth * 2 : kLaneWidth * 0.5f;
        float wrongSide = 0;
        if (oncoming_ && centre < 0) {
            for (const SeenVehicle& car : view.traffic) {
                if (car.speed < -0.05f && std::fabs(car.x - centre) < sameLane) {
                    wrongSide = kWrongSideCost;
                }
            }
        }
        for (const bool brake : {false, true}) {
            const Outcome outcome = Simulate(view, threats_, centre, brake, margin);
            float value = outcome.progress;
            if (outcome.crashFrame >= 0) value = -1e6f + static_cast<float>(outcome.crashFrame);
            if (std::fabs(centre - targetX_) < 0.1f) value += 4;  // no weaving
            value -= std::fabs(centre - view.x) * 0.5f + wrongSide;
            if (value > bestValue) {
                bestValue = value;
                best = {centre, brake};
            }
        }
    }
    return best;
}

// Rolls the road forward with every vehicle at its seen speed and ours steering to targetX at
// full throttle or braking: where we get to in the horizon, or the frame we would hit.
Autopilot::Outcome Autopilot::Simulate(const RoadView& view,
                                       const std::vector<SeenVehicle>& threats, float targetX,
                                       bool brake, Margin margin) const {
    constexpr int kHorizon = kHorizonFrames;
    constexpr int kStep = 3;
    Outcome outcome;
    float x = view.x;
    float z = view.z;
    float v = view.speed;
    int frozenAt = -1;  // the traffic halts once we come within 100 of the accident site
    for (int t = kStep; t <= kHorizon; t += kStep) {
        v = brake ? std::max(0.0f, v - specs_.brake * kStep)
                  : std::min(specs_.topSpeed, v + specs_.acceleration * kStep);
        const float lateral = specs_.steering * steerStrength_ * v * kStep;
        x += std::clamp(targetX - x, -lateral, lateral);
        z += v * kStep;
        if (frozenAt < 0 && z >= view.siteZ - kTrafficHaltsBeforeSite) frozenAt = t;
        const auto moved = static_cast<float>(frozenAt >= 0 ? frozenAt : t);
        for (const SeenVehicle& car : threats) {
            const float carZ = car.z + car.speed * moved;
            const float carX = car.x + std::clamp(car.drift * moved, -kLaneWidth, kLaneWidth);
            if (std::fabs(carX - x) < car.halfWidth + view.halfWidth + margin.side &&
                std::fabs(carZ - z) < car.halfLength + view.halfLength + margin.ahead) {
                outcome.crashFrame = t;
                return outcome;
            }
        }
    }
    // Beyond the horizon: how far the lane stays open counts too.
    float open = RoadWatch::kSight;
    for (const SeenVehicle& car : view.traffic) {
        const float carZ = car.z + car.speed * kHorizon;
        if (std::fabs(car.x - targetX) < car.halfWidth + view.halfWidth + 0.35f && carZ > z) {
            open = std::min(open, carZ - z + car.speed * 120);
        }
    }
    outcome.progress = z - view.z + 0.5f * open;
    return outcome;
}

void Autopilot::Steer(float targetX, float x, bool tilt) {
    const float error = targetX - x;
    if (tilt) {
        input_.SetAcceleration({std::clamp(error * 0.25f, -kTilt, kTilt), 0, -1});
        return;
    }
    Hold(KeyCode::RightArrow, error > 0.3f);
    Hold(KeyCode::LeftArrow, error < -0.3f);
}

void Autopilot::Pedals(bool brake, bool manualAccelerator) {
    Hold(KeyCode::DownArrow, brake);
    Hold(KeyCode::UpArrow, !brake && manualAccelerator);
}

void Autopilot::ReleaseControls() {
    input_.Release(KeyCode::UpArrow);
    input_.Release(KeyCode::DownArrow);
    input_.Release(KeyCode::LeftArrow);
    input_.Release(KeyCode::RightArrow);
    input_.SetAcceleration({0, 0, -1});
}

}  // namespace rd
