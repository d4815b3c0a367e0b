// Player: the player's emergency vehicle: its model, driving, camera, HUD, crashes and sounds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/render/ShakeProfile.hpp"

namespace rd {

class AudioSource;
class BoxCollider;
class Rigidbody;
class Text;

// Sits on the vehicle object of the driving scene. Awake copies the selected car's model from
// the menu's showcase (or the scene's own models), Start begins the run, every frame drives.
// Motion is counted per frame: spd is world units per frame at the 60 fps the game runs at.
class Player : public Behaviour {
  public:
    enum class CarType : std::int32_t {
        FireTruck = 0,
        Ambulance = 1,
        EmergencyCar = 2,
        PoliceCar = 3
    };

    // The on-screen driving buttons' press and release codes, as the int of OnClick.
    enum class DrivingButton : int {
        RacePressed = 0,
        RaceReleased = 1,
        BrakePressed = 2,
        BrakeReleased = 3,
        LeftPressed = 4,
        LeftReleased = 5,
        RightPressed = 6,
        RightReleased = 7,
    };
    static constexpr int Code(DrivingButton button) { return static_cast<int>(button); }

    static inline CarType CurrentCarType = CarType::FireTruck;
    static inline bool isPlayerCrashed = false;
    static inline std::int32_t CrashNumber = 0;
    static inline bool isHornOn = false;
    static inline Ref<AudioSource> MusicHorn;

    // The kind of a car number: 0-3 fire trucks, 4-7 ambulances, 8-11 emergency cars, 12-15
    // police cars (as the catalogue names them), and anything else a fire truck.
    static CarType CarTypeOf(std::int32_t carNumber);

    // Set by the scene.
    Text* _TxtSPEED = nullptr;
    Text* _TxtDIST = nullptr;
    Transform* mCamera = nullptr;
    GameObject* mGOCarPre = nullptr;
    std::int32_t carPos = 7;
    float mCameraPosY = 5;
    ShakeProfile MyShakeData;
    GameObject* HornTurnOnGo = nullptr;
    GameObject* HornTurnOffGo = nullptr;

    // Run time.
    float spd = 0.1f;
    // Set by the run controller while its start or game-over screen is up: the vehicle stands.
    bool isHeld = false;
    float maxSPD = 0;
    float powerBreak = 0;
    float Acceleration = 0;
    float Steering = 0;
    bool isForword = false;
    bool isBreak = false;
    bool isLeft = false;
    bool isRight = false;
    float moveX = 0;
    Vector3 rot;  // x: body pitch in degrees, y: steering lean
    float MaxRotation = 8;
    float val = 0;
    bool isSeet = false;
    static constexpr float kNoGhostWindow = 50000;
    float blink = kNoGhostWindow;  // frames into the ghost window after a crash

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

    void reset();
    // A DrivingButton; any other code does nothing.
    void OnClick(int button);
    void SenserMove();
    void arrowMove();

    // Sounds and siren.
    void LoadSirenSound();
    void GetCurrentCarType();
    void TurnOnHorn();
    void TurnOffHorn();
    void updateSound();

    GameObject* model() const { return model_; }
    AudioSource* MusicLowSpeed = nullptr;
    AudioSource* MusicHighSpeed = nullptr;
    AudioSource* MusicAcceleration = nullptr;
    AudioSource* MusicDeceleration = nullptr;
    AudioSource* MusicCresh = nullptr;
    AudioSource* MusicCarbreak = nullptr;

  private:
    void BuildModel();
    void Drive();
    void LeanRamp();
    void Move();
    void BodyAndWheels();
    void UpdateHud();
    void GhostWindow();
    void EndGhostWindow();
    Routine Recover();

    void SetUpAudio();
    AudioSource* AddSource(std::string_view path, bool loop);
    void SelectEngineLoop();
    void PauseEngineSounds();
    // The pedals' sounds, shared by the on-screen pedals and the keys or pad that drive.
    enum class Pedal { Accelerator, Released, Brake };
    void PedalSound(Pedal pedal);
    // Keys and pads drive through the Vertical axis: its sign turning plays the pedal sounds.
    void PedalSoundsFromAxis(float vertical);

    GameObject* model_ = nullptr;
    BoxCollider* modelCollider_ = nullptr;
    Rigidbody* body_ = nullptr;
    std::uint64_t recovery_ = 0;  // the routine of the latest crash, 0 when none was started
    int axisPedal_ = 0;           // the Vertical axis' last sign: 1 accelerating, -1 braking
};

// The distance text of the HUD: mDistance / 1000 with two decimals as the game writes them
// ("1.00", "0.10", "0.12", "4.98").
std::string DistanceText(float distance);

}  // namespace rd
