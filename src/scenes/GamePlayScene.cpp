// GamePlayScene: the driving scene's objects, in the order and with the names its components
// look them up by.
#include "scenes/GamePlayScene.hpp"

#include "gameplay/DrivingCanvasChildren.hpp"
#include "gameplay/DrivingControlsChildren.hpp"
#include "gameplay/EndlessGhost.hpp"
#include "gameplay/EndlessRamp.hpp"
#include "gameplay/EndlessRun.hpp"
#include "gameplay/Flasher.hpp"
#include "gameplay/GamePlayUI.hpp"
#include "gameplay/LevelParameters.hpp"
#include "gameplay/Opponent.hpp"
#include "gameplay/Player.hpp"
#include "gameplay/SpeedView.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/BlobShadow.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/CameraShake.hpp"
#include "platform/render/GroundLight.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "profile/GameShop.hpp"
#include "scenes/AccidentSite.hpp"
#include "scenes/CarModels.hpp"
#include "scenes/GamePlayHud.hpp"
#include "scenes/ModelKit.hpp"
#include "scenes/RoadSets.hpp"
#include "scenes/TrafficModels.hpp"

namespace rd {

namespace {

Transform* BuildCamera(Color sky) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetRotation(Quaternion::Euler(14, 0, 0));
    auto* lens = camera->AddComponent<Camera>();
    lens->SetFieldOfView(60);
    lens->SetNearClipPlane(0.3f);
    lens->SetFarClipPlane(420);
    lens->SetBackgroundColor(sky);
    camera->AddComponent<CameraShake>();
    camera->AddComponent<SpeedView>();
    return camera->transform();
}

Light* BuildLight() {
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
    return sun->AddComponent<Light>();
}

// Held inactive: templates never run, show or collide; copies are activated where needed.
GameObject* InactiveHolder(const char* name) {
    GameObject* holder = GameObject::Create(name);
    holder->SetActive(false);
    return holder;
}

// The best endless run's vehicle: a see-through body and cabin, with no collider, so that it
// touches nothing; under the distance readout, the gap to it.
void BuildGhost(Player& player, GamePlayUI& run) {
    constexpr Color kGhost = Color::Bytes(150, 220, 255, 90);
    GameObject* model = GameObject::Create("Ghost");
    Part(model->transform(), "Body", PrimitiveType::Box, {0, 0.6f, 0}, {2, 1, 5}, kGhost);
    Part(model->transform(), "Cabin", PrimitiveType::Box, {0, 1.4f, -0.4f}, {1.8f, 0.7f, 2.6f},
         kGhost);
    model->SetActive(false);
    // No site to show the way to: the gap to the ghost takes the bar's place.
    Transform* controls = run.transform()->GetChild(drivingcanvas::kControls);
    if (Transform* way = controls ? controls->GetChild(drivingcontrols::kWay) : nullptr)
        way->gameObject()->SetActive(false);
    auto* ghost = GameObject::Create("EndlessGhost")->AddComponent<EndlessGhost>();
    ghost->model = model;
    ghost->player = &player;
    ghost->run = &run;
    if (player._TxtDIST) {
        ghost->gapText = UiNode(player._TxtDIST->gameObject())
                             .AddLabel("GhostGap", "GHOST 0 M", 26)
                             .Anchor({0.5f, 0})
                             .Pivot({0.5f, 1})
                             .Size(240, 34)
                             .At(0, -8)
                             .Tint(Color::Bytes(150, 220, 255))
                             .Closed()
                             .Get<Text>();
    }
}

}  // namespace

void BuildGamePlayScene() {
    // Started on its own (--scene GamePlay) no menu has built the profile, and without its
    // ratings the vehicle could not drive: build it here as the menus would.
    GameShop& shop = GameShop::IS();
    if (shop.CurSpeed.empty()) shop.InitShop();
    Light* sun = BuildLight();
    const Color sky = ApplyCityAir(shop.mGameLoc, sun);
    GameObject::Create("LevelParameters")->AddComponent<LevelParameters>();
    Transform* camera = BuildCamera(sky);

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
    // The siren's light on the road round the vehicle, coloured by the lamp that glows (the
    // flasher takes the first pool of its object).
    vehicle->AddComponent<GroundLight>(Vector2{5, 6.5f}, Vector3{0, 0, 0.5f}, Color::clear());
    vehicle->AddComponent<Flasher>("SirenLeft", "SirenRight", true);
    player->mCamera = camera;
    player->mGOCarPre = carModels;
    player->MyShakeData = ShakeProfile{0.35f, 2.5f, 16, 0.6f, 2};

    GameObject* templates = InactiveHolder("Templates");
    GamePlayUI& run = BuildGamePlayHud(*player);
    run.mGORoad = roads;
    run.mCar = vehicle;
    run.AccidentPointTemplate = BuildAccidentSite(templates->transform());
    run.StarsEffect = BuildStarsEffect();
    run.mOpponet = BuildTraffic(*vehicle);  // after the HUD: it writes the HUD's score label
    // An endless run's ramp, after the level parameters, which it overrides, and its ghost.
    if (EndlessRun::On()) {
        auto* ramp = GameObject::Create("EndlessRamp")->AddComponent<EndlessRamp>();
        ramp->traffic = run.mOpponet->GetComponent<Opponent>();
        run.Ramp = ramp;
        BuildGhost(*player, run);
    }
}

}  // namespace rd
