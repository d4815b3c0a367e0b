// GamePlayScene: the driving scene's objects, in the order and with the names its components
// look them up by.
#include "scenes/GamePlayScene.hpp"

#include "gameplay/LevelParameters.hpp"
#include "gameplay/Player.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/BlobShadow.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/CameraShake.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "scenes/CarModels.hpp"
#include "scenes/ModelKit.hpp"
#include "scenes/RoadSets.hpp"

namespace rd {

namespace {

constexpr Color kSky = Color::Bytes(150, 195, 235);

Transform* BuildCamera() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetRotation(Quaternion::Euler(14, 0, 0));
    auto* lens = camera->AddComponent<Camera>();
    lens->SetFieldOfView(60);
    lens->SetNearClipPlane(0.3f);
    lens->SetFarClipPlane(420);
    lens->SetBackgroundColor(kSky);
    camera->AddComponent<CameraShake>();
    return camera->transform();
}

void BuildLight() {
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
    sun->AddComponent<Light>();
}

// Held inactive: templates never run, show or collide; copies are activated where needed.
GameObject* InactiveHolder(const char* name) {
    GameObject* holder = GameObject::Create(name);
    holder->SetActive(false);
    return holder;
}

// The driving screen: speed and distance, the siren switch, the accelerator, brake and
// steering buttons bound to the vehicle's press and release operations.
void BuildDrivingHud(Player& player) {
    UiNode canvas = MakeCanvas("GamePlayCanvas");
    UiNode controls = canvas.AddEmpty("Controls").Stretch();
    player._TxtSPEED =
        controls.AddLabel("Speed", "0", 44).Anchor({0.5f, 1}).At(-90, -40).Get<Text>();
    player._TxtDIST =
        controls.AddLabel("Distance", "0.00", 44).Anchor({0.5f, 1}).At(90, -40).Get<Text>();

    UiNode pedals = controls.AddEmpty("Pedals").Anchor({1, 0}).Size(260, 160).At(-150, 100);
    pedals.AddButton("Brake", "BRAKE")
        .Size(110, 130)
        .At(-65, 0)
        .OnPress(Bind(&player, &Player::OnClick, 2))
        .OnRelease(Bind(&player, &Player::OnClick, 3));
    pedals.AddButton("Race", "RACE")
        .Size(110, 130)
        .At(65, 0)
        .OnPress(Bind(&player, &Player::OnClick, 0))
        .OnRelease(Bind(&player, &Player::OnClick, 1));

    UiNode siren = controls.AddEmpty("Siren").Anchor({0.5f, 0}).Size(120, 120).At(0, 90);
    UiNode hornOn = siren.AddButton("HornOn");
    hornOn.AddImage("Icon", "siren_off").Stretch(10);
    hornOn.OnClick(Bind(&player, &Player::TurnOnHorn));
    UiNode hornOff = siren.AddButton("HornOff");
    hornOff.AddImage("Icon", "siren_on").Stretch(10);
    hornOff.OnClick(Bind(&player, &Player::TurnOffHorn));
    player.HornTurnOnGo = hornOn.object();
    player.HornTurnOffGo = hornOff.object();

    UiNode steering = controls.AddEmpty("Steering").Anchor({0, 0}).Size(280, 160).At(160, 100);
    steering.AddButton("Left")
        .Size(120, 130)
        .At(-70, 0)
        .OnPress(Bind(&player, &Player::OnClick, 4))
        .OnRelease(Bind(&player, &Player::OnClick, 5));
    steering.AddButton("Right")
        .Size(120, 130)
        .At(70, 0)
        .OnPress(Bind(&player, &Player::OnClick, 6))
        .OnRelease(Bind(&player, &Player::OnClick, 7));
}

}  // namespace

void BuildGamePlayScene() {
    RenderSettings& air = RenderSettings::current();
    air.fogColor = air.skyHorizonColor = kSky;
    air.fogStartDistance = 180;
    air.fogEndDistance = 410;
    GameObject::Create("LevelParameters")->AddComponent<LevelParameters>();
    Transform* camera = BuildCamera();
    BuildLight();

    GameObject* carModels = InactiveHolder("mGOCarPre");
    BuildCarModels(carModels->transform());
    GameObject* roads = InactiveHolder("mGORoad");
    for (int city = 0; city < 4; ++city)
        BuildRoadSet(roads->transform(), city);

    GameObject* vehicle = GameObject::Create("Player");
    auto* body = vehicle->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);  // placed by its own code every frame
    vehicle->AddComponent<BlobShadow>(Vector2{2.4f, 5.4f});
    auto* player = vehicle->AddComponent<Player>();
    player->mCamera = camera;
    player->mGOCarPre = carModels;
    player->MyShakeData = ShakeProfile{0.35f, 2.5f, 16, 0.6f, 2};
    BuildDrivingHud(*player);
}

}  // namespace rd
