// QuickStartScene: a showroom with the selected car on a turntable-like stand and a small menu
// whose "Menu/Donot" and "Menu/setScr" panels the quick-start component addresses by path.
#include "scenes/QuickStartScene.hpp"

#include "menus/Splash.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "scenes/CarModels.hpp"
#include "scenes/ModelKit.hpp"

namespace rd {

namespace {

// The second showcase stands back left, clear of the title and the arrows, turned to show the
// car's other side.
constexpr Vector3 kBackStand{-10, 0.05f, 20};
// The panels over the menu hide it whole, to the screen's corners.
UiNode CoveringPanel(UiNode menu, std::string name) {
    UiNode panel = menu.AddPanel(std::move(name), Color::Bytes(20, 28, 44)).Closed();
    panel.Get<Image>()->SetSprite(SpriteId::None);
    return panel;
}

// Builds the whole quick-start scene in code: a lit showroom, two showcases of cars and a canvas
// with the menu. BuildQuickStartScene runs the steps in order, and the Splash component on the
// canvas is the hub: it is given both showcases, and the buttons and toggles call its OnClick with
// a code that tells them apart. The Splash must exist before the menu is built, because the
// callbacks are bound to it.
GameObject* Showcase(const char* name, Vector3 at, float heading) {
    GameObject* showcase = Group(nullptr, name, at);
    showcase->transform()->SetLocalEulerAngles({0, heading, 0});
    BuildCarModels(showcase->transform());
    return showcase;
}

// Floor and stands fit together by height: the floor's top is at y = 0 (-0.05 + 0.05) and a
// stand's at 0.1 (0.05 + 0.05), which is the height the showcases are placed at. Change a stand's
// thickness and the cars must move with it.
void BuildShowroom() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->transform()->SetPosition({-2.2f, 4.3f, -10});
    camera->transform()->SetRotation(Quaternion::Euler(18, 10, 0));
    camera->AddComponent<Camera>()->SetBackgroundColor(Color::Bytes(40, 50, 70));
    GameObject::Create("Directional Light")
        ->transform()
        ->SetRotation(Quaternion::Euler(45, -40, 0));
    GameObject::Find("Directional Light")->AddComponent<Light>();
    GameObject* floor = Group(nullptr, "Showroom");
    Part(floor->transform(), "Floor", PrimitiveType::Box, {0, -0.05f, 0}, {40, 0.1f, 40},
         Color::Bytes(70, 75, 85));
    Part(floor->transform(), "Stand", PrimitiveType::Cylinder, {0, 0.05f, 0}, {8, 0.1f, 8},
         Color::Bytes(200, 200, 210));
    Part(floor->transform(), "BackStand", PrimitiveType::Cylinder, kBackStand, {7, 0.1f, 7},
         Color::Bytes(185, 185, 195));
}

// Settings panel: under "GO", the music and sound toggles and the two mode switches whose
// child "Text" names the mode.
void BuildSettingsPanel(UiNode menu, Splash& splash) {
    // Opaque: the title and the drive button behind would show through its switches.
    UiNode settings = CoveringPanel(menu, "setScr");
    UiNode go = settings.AddEmpty("GO").Size(600, 420);
    // A toggle's change calls the menu with the toggle's own number; the menu reads the state.
    const std::pair<const char*, int> toggles[] = {{"Music", Splash::Code(Splash::Button::Music)},
                                                   {"SOUND", Splash::Code(Splash::Button::Sound)}};
    float y = 150;
    for (const auto& [name, command] : toggles) {
        UiNode toggle = go.AddToggle(name, true, name).At(0, y);
        y -= 80;
        Ref<Splash> menu = &splash;
        toggle.Get<Toggle>()->onValueChanged.AddListener(
            [menu, command = command](bool) {
                if (menu) menu->OnClick(command);
            },
            std::to_string(command));
    }
    go.AddButton("STEERING", "TILT")
        .Size(260, 60)
        .At(0, -10)
        .OnClick(Bind(&splash, &Splash::OnClick, Splash::Code(Splash::Button::Steering)));
    go.AddButton("ACCELARATION", "AUTO")
        .Size(260, 60)
        .At(0, -90)
        .OnClick(Bind(&splash, &Splash::OnClick, Splash::Code(Splash::Button::Accelerator)));
    go.AddButton("Close", "CLOSE")
        .Size(200, 60)
        .At(0, -180)
        .OnClick(Bind(&splash, &Splash::OnClick, Splash::Code(Splash::Button::ClosePanels)));
}

}  // namespace

void BuildQuickStartScene() {
    BuildShowroom();
    UiNode canvas = MakeCanvas("QuickStart");
    Splash& splash = *canvas.object()->AddComponent<Splash>();
    splash.mShopCars = Showcase("ShopCars", {0, 0.1f, 0}, 200);
    splash.mShopCars2 = Showcase("ShopCars2", {kBackStand.x, 0.1f, kBackStand.z}, 140);

    UiNode menu = canvas.AddEmpty("Menu").Stretch();
    menu.AddLabel("Title", "RESCUE DRIVE", 72).Anchor({0.5f, 1}).At(0, -80);
    menu.AddButton("Previous")
        .Steps(NavStep::Previous)
        .Size(100, 100)
        .Anchor({0, 0.5f})
        .At(90, 0)
        .OnClick(Bind(&splash, &Splash::OnClick, Splash::Code(Splash::Button::PreviousCar)));
    menu.Find("Previous").AddImage("Icon", "arrow_left").Stretch(20);
    menu.AddButton("Next")
        .Steps(NavStep::Next)
        .Size(100, 100)
        .Anchor({1, 0.5f})
        .At(-90, 0)
        .OnClick(Bind(&splash, &Splash::OnClick, Splash::Code(Splash::Button::NextCar)));
    menu.Find("Next").AddImage("Icon", "arrow_right").Stretch(20);
    menu.AddButton("Drive", "DRIVE")
        .Main()
        .Size(320, 90)
        .Anchor({0.5f, 0})
        .At(0, 110)
        .OnClick(Bind(&splash, &Splash::OnClick, Splash::Code(Splash::Button::Drive)));
    menu.AddButton("Settings", "SETTINGS")
        .Size(220, 70)
        .Anchor({1, 1})
        .At(-140, -60)
        .OnClick(Bind(&splash, &Splash::OnClick, Splash::Code(Splash::Button::Settings)));
    UiNode donot = CoveringPanel(menu, "Donot");
    donot.AddLabel("Message", "Keep your eyes on the road", 40).Size(900, 60);
    BuildSettingsPanel(menu, splash);
}

}  // namespace rd
