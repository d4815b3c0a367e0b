// Player: set-up from the car model, the frame step (drive, steer, move, camera, HUD) and crashes.
#include "gameplay/Player.hpp"

#include <charconv>
#include <cmath>

#include "gameplay/GamePlayUI.hpp"
#include "gameplay/LevelParameters.hpp"
#include "gameplay/RunState.hpp"
#include "gameplay/VehicleTuning.hpp"
#include "menus/GameUi.hpp"
#include "menus/layout/CarModelLayout.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/NumberChars.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Saturating.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/CameraShake.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameShop.hpp"

namespace rd {

namespace {

float SinDegrees(float degrees) {
    return std::sin(degrees * Mathf::Deg2Rad);
}

}  // namespace

Player::CarType Player::CarTypeOf(std::int32_t carNumber) {
    if (carNumber >= 0 && carNumber <= 3) return CarType::FireTruck;
    if (carNumber >= 4 && carNumber <= 7) return CarType::Ambulance;
    if (carNumber >= 8 && carNumber <= 11) return CarType::EmergencyCar;
    if (carNumber >= 12 && carNumber <= 15) return CarType::PoliceCar;
    return CarType::FireTruck;
}

// Works in whole hundredths, cut off rather than rounded: 4987 gives e = 498 and "4.98". The two
// branches put back the zeros the bare number lacks: 1000 gives "1" plus ".00", and 100 gives
// "0.1" plus "0".
std::string DistanceText(float distance) {
    const int e = ToIntClamped(distance / 10);
    const float v = static_cast<float>(e) / 100.0f;
    char digits[32];
    const auto written = NumberChars(digits, digits + sizeof digits, v);
    std::string text(digits, written.ptr);
    if (e % 100 == 0) {
        text += ".00";
    } else if (e % 10 == 0) {
        text += "0";
    }
    return text;
}

// ---- set-up and start -------------------------------------------------------------------

void Player::Awake() {
    GetCurrentCarType();
    // The count is static and outlives the vehicle object, so each new vehicle clears it.
    CrashNumber = 0;
    body_ = GetComponent<Rigidbody>();
    BuildModel();
    SetUpAudio();
}

// Picks child CarSel of the showcase when the scene has one, otherwise of mGOCarPre, and copies it
// under the vehicle. Without a matching child, model_ and modelCollider_ stay null, which is why
// the later steps test them before use.
void Player::BuildModel() {
    GameObject* showcase = GameObject::Find("ShopCar");
    GameObject* models = showcase ? showcase : mGOCarPre;
    const int carSel = GameShop::IS().CarSel;
    Transform* original = models ? models->transform()->GetChild(carSel) : nullptr;
    if (!original) {
        Debug::LogError("Player: no car model for car ", carSel, "; the vehicle has no body");
        return;
    }
    GameObject* copy =
        Object::Instantiate(*original->gameObject(), Vector3::zero(), Quaternion::identity());
    if (Transform* part = copy->transform()->GetChild(carmodel::kRoof)) {
        part->SetLocalPosition({-0.17f, 0.05f, -0.25f});
        part->SetLocalScale({1.1f, 1, 1});
    }
    // A copy keeps its original's active flag, so a model hidden in its source has to be switched
    // on here.
    copy->SetActive(true);
    modelCollider_ = copy->AddComponent<BoxCollider>();
    // With a height of 2, a centre at y = 1 puts the underside of the box at y = 0, level with the
    // model's origin.
    modelCollider_->SetCenter({0, 1, 0});
    modelCollider_->SetSize({2, 2, 5});
    copy->transform()->SetParent(transform(), true);
    model_ = copy;
    // Only after copying: the original is a child of the showcase and goes with it.
    if (showcase) Object::Destroy(showcase);
}

void Player::Start() {
    isHornOn = false;
    if (HornTurnOffGo) HornTurnOffGo->SetActive(false);
    if (HornTurnOnGo) HornTurnOnGo->SetActive(true);
    GameUi::GameScr = Scr::GamePlayScr;
    reset();
    const GameShop& shop = GameShop::IS();
    const auto i = static_cast<std::size_t>(shop.CarSel);
    // A negative CarSel becomes a huge index in the cast and fails this test as well. The driving
    // values then keep their 0, so Drive adds no speed and Move gives no sideways step.
    if (i < shop.CurSpeed.size()) {
        maxSPD = tuning::TopSpeed(shop.CurSpeed[i]);
        powerBreak = tuning::BrakePower(shop.CurBrake[i]);
        Acceleration = tuning::Acceleration(shop.CurAccln[i]);
        Steering = tuning::Steering(shop.CurSteer[i]);
    } else {
        Debug::LogError("Player: car ", shop.CarSel, " has no ratings; the vehicle cannot drive");
    }
}

// ---- reset for a new run ----------------------------------------------------------------

void Player::reset() {
    GamePlayUI::isPlayerWonWithoutHorn = true;
    CrashNumber = 0;
    if (body_) {
        body_->SetVelocity(Vector3::zero());
        body_->SetAngularVelocity(Vector3::zero());
    }
    transform()->SetRotation(Quaternion::identity());
    transform()->SetPosition({2, 0, 0});
    spd = 0.21f;
    if (mCamera) mCamera->SetPosition({0, mCameraPosY, transform()->position().z - carPos});
    isLeft = isRight = isForword = isBreak = false;
    M::mScore = 0;
    M::mDistance = 0;
    EndGhostWindow();
}

// ---- the frame step ---------------------------------------------------------------------

void Player::Update() {
    // Returning here freezes the whole step: distance, camera and the ghost window's frame count
    // all resume where they stopped.
    if (GameUi::GameScr == Scr::GamePauseScr) {
        PauseEngineSounds();
        return;
    }
    if (GameUi::GameScr == Scr::GamePlayScr) SelectEngineLoop();
    if (isHeld) {
        spd = 0;  // no control, the automatic accelerator included, moves it
    } else if (M::mDistance < LevelParameters::AccidentPointDistance - tuning::kStopBeforeSite) {
        Drive();
    } else {
        spd = 0;  // stopped in front of the accident site
    }
    // Has to stand between Drive, which sets moveX, and Move, which uses it. Only outward steering
    // is cancelled, so at x = 5.7 a moveX of -1 still brings the vehicle back.
    const double x = transform()->position().x;
    if ((x > tuning::kLaneLimit && moveX > 0) || (x < -tuning::kLaneLimit && moveX < 0)) {
        moveX = 0;
        rot.y = 0;
    }
    Move();
    BodyAndWheels();
    if (mCamera) {
        const Vector3 at = transform()->position();
        mCamera->SetPosition({at.x, mCameraPosY, at.z - carPos});
    }
    // Distance grows by spd itself, not by the change in position, so the stop before the accident
    // site is measured in driven speed units.
    M::SPD = spd;
    M::mDistance += spd;
    UpdateHud();
    GhostWindow();
}

// Braking is tested first and so wins over the accelerator and over isAuto. Each branch also tips
// the body by half a degree a frame, up to about 3 degrees: positive when braking, negative when
// accelerating, back to 0 when coasting.
void Player::Drive() {
    const float vertical = Input::GetAxis("Vertical");
    PedalSoundsFromAxis(vertical);
    if (vertical < 0 || isBreak) {
        // Subtracting only while spd is larger than the step keeps braking from turning into
        // reversing.
        if (spd > powerBreak) spd -= powerBreak;
        if (rot.x < 3) rot.x += 0.5f;
    } else if (vertical > 0 || isForword || GameShop::IS().isAuto) {
        if (spd < maxSPD) spd += Acceleration;
        if (rot.x > -3) rot.x -= 0.5f;
    } else {
        if (spd > 0.001f) spd -= 0.001f;
        rot.x = Mathf::MoveTowards(rot.x, 0, 0.5f);
    }
    if (GameShop::IS().isSenser) {
        SenserMove();
    } else {
        arrowMove();
    }
    // Only fast driving scores: at 0.8 a frame adds 0.08, at 0.7 or less nothing.
    if (static_cast<double>(spd) > 0.7) M::mScore += spd * 0.1f;
}

// Steers in proportion to the tilt: a reading of 0.2 gives moveX = 1, and at spd 0.4 a lean limit
// of 1 * 0.4 * 15 = 6 degrees.
void Player::SenserMove() {
    moveX = Input::acceleration().x * tuning::kTiltToSteer;
    MaxRotation = Mathf::Clamp(moveX * spd * 15, -8.0f, 8.0f);
    const double x = transform()->position().x;
    if ((x > tuning::kTiltLaneLimit && moveX > 0) || (x < -tuning::kTiltLaneLimit && moveX < 0)) {
        moveX = 0;
        rot.y = 0;
    }
    // These flags drive the lean only. A moveX within 0.1 of zero, a tilt of up to 0.02, still
    // moves the vehicle sideways but lets the body straighten.
    isRight = moveX > 0.1f;
    isLeft = moveX < -0.1f;
    LeanRamp();
}

void Player::arrowMove() {
    // An axis at exactly 0 leaves isLeft and isRight alone, so directions set elsewhere stay in
    // force while no key or stick is used.
    const float horizontal = Input::GetAxis("Horizontal");
    if (horizontal > 0) {
        isLeft = false;
        isRight = horizontal > 0.1f;
    } else if (horizontal < 0) {
        isRight = false;
        isLeft = horizontal < -0.1f;
    }
    MaxRotation = Mathf::Clamp(moveX * spd * 15, -8.0f, 8.0f);  // last frame's moveX
    if (!isRight && !isLeft) {
        moveX = 0;
    } else {
        if (isRight) moveX = 1;
        if (isLeft) moveX = -1;  // both held: left wins
    }
    LeanRamp();
}

// val is an angle in degrees whose sine sets the size of each lean step. It starts at 0 when
// steering begins, so the lean builds gently: the first frames add 2 * sin 10 = 0.35, then 2 * sin
// 20 = 0.68. The test against MaxRotation comes before the step, so the last one may overshoot
// slightly.
void Player::LeanRamp() {
    if (isRight) {
        if (!isSeet) val = 0;
        if (rot.y < MaxRotation) {
            val += 10;
            rot.y += 2 * SinDegrees(val);
        }
        isSeet = true;
    }
    if (isLeft) {
        if (!isSeet) val = 0;
        if (rot.y > MaxRotation) {
            val += 10;
            rot.y -= 2 * SinDegrees(val);
        }
        isSeet = true;
    }
    if (!isRight && !isLeft) {
        // isSeet is still set only on the first frame after steering, so val starts at 60 once and
        // then falls by 5 a frame to 20. Steps shrink from 2 * sin 55 = 1.64 to 0.68, and Max and
        // Min stop the lean at 0 instead of swinging past it.
        if (isSeet) val = 60;
        if (rot.y > 0) {
            if (val > 21) val -= 5;
            rot.y = Mathf::Max(0.0f, rot.y - 2 * SinDegrees(val));
        } else if (rot.y < 0) {
            if (val > 21) val -= 5;
            rot.y = Mathf::Min(0.0f, rot.y + 2 * SinDegrees(val));
        }
        isSeet = false;
    }
}

void Player::Move() {
    const Vector3 at = transform()->position();
    // The sideways step scales with spd, so a standing vehicle cannot slide: moveX 1, spd 0.8 and
    // Steering 0.1 give 0.08.
    const Vector3 target{at.x + moveX * spd * Steering, 0, at.z + spd};
    Vector3 next = Vector3::Lerp(at, target, Time::deltaTime() * static_cast<float>(M::TimeDelt));
    next.y = 0;
    transform()->SetPosition(next);
}

void Player::BodyAndWheels() {
    if (!model_) return;
    if (Transform* bodyPart = model_->transform()->GetChild(carmodel::kBody)) {
        // Only the body part leans; the vehicle's own rotation stays as it is. A rot.y of 8
        // becomes 0.8 degrees of yaw and 4.8 of roll.
        const Quaternion lean = Quaternion::Euler(rot.x, rot.y * 0.1f, rot.y * 0.6f);
        bodyPart->SetRotation(
            Quaternion::Slerp(transform()->rotation(), lean, Time::deltaTime() * 100));
    }
    if (Transform* wheels = model_->transform()->GetChild(carmodel::kWheels)) {
        for (Transform* wheel : wheels->children())
            wheel->Rotate({10, 0, 0});
    }
}

void Player::UpdateHud() {
    if (_TxtSPEED) _TxtSPEED->SetText(std::to_string(ToIntClamped(spd * 100)));
    if (_TxtDIST) _TxtDIST->SetText(DistanceText(M::mDistance));
}

// ---- crash and the ghost window ---------------------------------------------------------

void Player::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject() || !collision.gameObject()->CompareTag("Opp")) return;
    if (mCamera) {
        if (auto* shake = mCamera->GetComponent<CameraShake>()) shake->Play(MyShakeData);
    }
    Debug::Log("Player Collided with Opponent Car...");
    isPlayerCrashed = true;
    CrashNumber = AddSaturated(CrashNumber, 1);
    recovery_ = StartCoroutine(Recover());
    // Opens the ghost window, or restarts it when another crash comes while it is running.
    blink = 0;
    if (GameShop::IS().isSound && GameUi::GameScr == Scr::GamePlayScr && MusicCresh) {
        MusicCresh->Play();
    }
}

Routine Player::Recover() {
    // The knock from the impact plays out for this long before the vehicle is straightened and
    // sent on at low speed.
    co_await WaitForSeconds{1.5f};
    if (body_) body_->SetVelocity(Vector3::zero());
    transform()->SetRotation(Quaternion::identity());
    spd = 0.15f;
}

// Counts frames since the crash and blinks the model in tens: 1 to 4 shown, 5 to 9 hidden, 10 to
// 14 shown. At 60 fps the window lasts about 3.3 seconds.
void Player::GhostWindow() {
    if (blink >= 10000) return;  // long over: the count rests
    blink += 1;
    const bool shown = std::fmod(blink, 10.0f) < 5 || blink > 200;
    if (!model_) return;
    model_->SetActive(shown);
    if (!modelCollider_) return;
    // While it is a trigger the box gives no solid contact, so traffic cannot hit the vehicle
    // again. Frame 200 is a shown one, so the box turns solid with the model visible.
    if (blink < 200) {
        if (shown) modelCollider_->SetIsTrigger(true);
    } else {
        modelCollider_->SetIsTrigger(false);
    }
}

// A new run owes nothing to a crash of the last one: no window left open (the model hidden or
// its box a trigger would pass through traffic for good), no recovery slowing it later.
void Player::EndGhostWindow() {
    blink = kNoGhostWindow;
    if (recovery_ != 0) StopCoroutine(recovery_);
    recovery_ = 0;
    if (model_) model_->SetActive(true);
    if (modelCollider_) modelCollider_->SetIsTrigger(false);
}

}  // namespace rd
