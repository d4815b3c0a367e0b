// GameUiScene: "GameUi", the menu scene: the showroom, the backdrop, every screen and the top bar.
#include "scenes/GameUiScene.hpp"

#include "menus/AddFuel.hpp"
#include "menus/GameUi.hpp"
#include "menus/UpgradeCars.hpp"
#include "menus/layout/ControllerLayout.hpp"
#include "online/AdManager.hpp"
#include "online/FirebaseDatabaseSaveData.hpp"
#include "online/MenuBanner.hpp"
#include "online/Mobilenotification.hpp"
#include "platform/core/Engine.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/services/ads/AdNetwork.hpp"
#include "platform/services/common/FindService.hpp"
#include "platform/ui/Image.hpp"
#include "scenes/CarModels.hpp"
#include "scenes/FuelInfoPanel.hpp"
#include "scenes/GameUiScreens.hpp"
#include "scenes/MenuScenery.hpp"
#include "scenes/ModelKit.hpp"

namespace rd {

namespace {

using namespace palette;

constexpr const char* kShowcaseName = "ShopCar";
// The garage stands well behind the main menu's road, out of that camera's sight.
constexpr Vector3 kStand{0, 0, -300};

// A showcase left over from an earlier visit (a driving scene that did not take it) would be
// found before the new one.
void RemoveKeptShowcases() {
    Engine& engine = Engine::current();
    for (const auto& object : engine.objects()) {
        if (object->scene() == engine.keptScene() && object->name() == kShowcaseName &&
            !object->transform()->parent()) {
            Object::Destroy(object.get());
        }
    }
}

GameObject* Showcase(const char* name, Vector3 at, float heading) {
    GameObject* showcase = Group(nullptr, name, at);
    showcase->transform()->SetLocalEulerAngles({0, heading, 0});
    BuildCarModels(showcase->transform());
    showcase->SetActive(false);
    return showcase;
}

// Walls all round and a ceiling with lamp panels, so that however the shop's orbit turns the
// view there is no open sky or edge of the world to see.
void BuildGarageRoom(Transform* room) {
    constexpr Color kWall = Color::Bytes(44, 52, 72);
    constexpr float kHeight = 12;
    struct Wall {
        Vector3 at;
        Vector3 size;
    };
    constexpr Wall kWalls[] = {
        {{0, kHeight / 2, 14}, {60, kHeight, 0.2f}},    // behind the car, as the camera starts
        {{0, kHeight / 2, -30}, {60, kHeight, 0.2f}},   // behind the camera
        {{-30, kHeight / 2, -8}, {0.2f, kHeight, 44}},  // left
        {{30, kHeight / 2, -8}, {0.2f, kHeight, 44}},   // right
    };
    for (const Wall& wall : kWalls)
        Part(room, "Wall", PrimitiveType::Box, wall.at, wall.size, kWall);
    Part(room, "Ceiling", PrimitiveType::Box, {0, kHeight, -8}, {60, 0.2f, 44},
         Color::Bytes(36, 42, 58));
    for (float x : {-12.0f, 0.0f, 12.0f}) {
        Part(room, "CeilingLamp", PrimitiveType::Box, {x, kHeight - 0.15f, 0}, {6, 0.1f, 1.2f},
             Color::Bytes(235, 240, 255), true);
    }
    // A skirting strip where the walls meet the floor.
    Part(room, "Skirting", PrimitiveType::Box, {0, 0.2f, 13.85f}, {60, 0.4f, 0.1f},
         Color::Bytes(28, 32, 44));
}

// The garage seen through the shop screen: the car on its stand, lit from the front left.
void BuildShowroom(GameUi& menu) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition(kStand + Vector3{-4.5f, 3.2f, -8.5f});
    camera->transform()->SetRotation(Quaternion::Euler(16, 28, 0));
    camera->AddComponent<Camera>()->SetBackgroundColor(Color::Bytes(28, 36, 56));
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetRotation(Quaternion::Euler(45, -40, 0));
    sun->AddComponent<Light>();
    GameObject* room = Group(nullptr, "Garage", kStand);
    Part(room->transform(), "Floor", PrimitiveType::Box, {0, -0.05f, 0}, {60, 0.1f, 60},
         Color::Bytes(60, 64, 76));
    Part(room->transform(), "Stand", PrimitiveType::Cylinder, {0, 0.05f, 0}, {8, 0.1f, 8},
         Color::Bytes(210, 210, 220));
    BuildGarageRoom(room->transform());
    // The stand's turntable ring, hidden by the menu every frame (the road scenery replaces it).
    menu.PlatformObject = Part(room->transform(), "Platform", PrimitiveType::Cylinder,
                               {0, 0.12f, 0}, {9, 0.02f, 9}, kOrange);

    RemoveKeptShowcases();
    menu.mShopCars = Showcase(kShowcaseName, {kStand.x, 0.1f, kStand.z}, 210);
    Object::DontDestroyOnLoad(menu.mShopCars);  // the driving scene copies the chosen car
    menu.mShopCars2 = Showcase("ShopCar2", kStand + Vector3{-9, 0.1f, 12}, 150);
    BuildMenuScenery(*camera, kStand);
}

}  // namespace

void BuildGameUiScene() {
    UiNode canvas = MakeCanvas("GameUi", 0);
    GameUi& menu = *canvas.object()->AddComponent<GameUi>();
    BuildShowroom(menu);
    BuildBackdrop(menu);

    canvas.AddEmpty("ShopHint").Stretch().ExpectIndex(controller::kShopHint);
    menu.mGameMenu = BuildMainMenu(canvas, menu).object();
    // The upgrade timers run on every screen; created after the menu, whose start rebuilds the
    // profile that the timers' start may complete and save.
    auto& upgrades = *canvas.object()->AddComponent<UpgradeCars>();
    menu.mGameShop = BuildShop(canvas, menu, upgrades).object();
    menu.mGameMode = BuildGameMode(canvas, menu).object();
    menu.mGameLoc = BuildCitySelection(canvas, menu).object();
    menu.mWelcomeScreen = BuildWelcome(canvas, menu).object();
    menu.mCityMap = BuildCityMap(canvas, menu).object();
    menu.mMissions = BuildMissions(canvas, menu).object();
    menu.mGameLoading = BuildLoading(canvas).object();
    menu.mGameBitCoin = BuildExit(canvas, menu).object();
    menu.mGameSetting = BuildSettings(canvas, menu).object();
    // Advertising: the rewards on the store and the fuel screen, the banner on menu screens.
    auto& ads = *canvas.object()->AddComponent<AdManager>();
    if (const AdNetwork* network = FindService<AdNetwork>()) {
        ads.bannerAdUnitId = network->units.banner;
        ads.interstitialAdUnitId = network->units.interstitial;
    }
    canvas.object()->AddComponent<MenuBanner>()->ads = &ads;
    // Each visit of the menu moves the fuel-full reminder to 150 minutes from now.
    canvas.object()->AddComponent<Mobilenotification>();
    menu.mGameInApp = BuildStore(canvas, menu, ads).object();
    // The fuel supply runs on every screen; its overlay shows the countdown and the purchases.
    auto& fuel = *canvas.object()->AddComponent<AddFuel>();
    UiNode fuelInfo =
        BuildFuelInfoPanel(canvas, fuel, Bind(&menu, &GameUi::OnCommand, MenuCommand::Back),
                           Bind(&ads, &AdManager::WatchAdToGetOneFuel));
    // Its card, a little smaller, fits under the top bar, which stays up over the overlays.
    UiNode fuelCard = fuelInfo.Child(fuelinfo::kCard).At(0, -40);
    fuelCard.object()->transform()->SetLocalScale({0.88f, 0.88f, 1});
    menu.mFuelInfoScreen = fuelInfo.object();
    menu.TopBarPanel = BuildTopBar(canvas, menu).object();
    menu.NotEnoughCoinsDiamondsPanel = BuildCoinsDiamondsMessage(canvas, menu).object();
    // The cloud save of a Facebook player, each time the menu asks for one.
    GameObject::Create("FirebaseDatabase")->AddComponent<FirebaseDatabaseSaveData>();
}

}  // namespace rd
