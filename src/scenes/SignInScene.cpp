// SignInScene: the showroom backdrop, the login card, the nickname card and the device-login
// popup, with the sign-in components bound to their buttons.
#include "scenes/SignInScene.hpp"

#include "online/DeviceLoginPanel.hpp"
#include "online/EnterNickName.hpp"
#include "online/FacebookAuth.hpp"
#include "online/FirebaseDatabaseLoadData.hpp"
#include "online/GuestLogin.hpp"
#include "online/LoginSoundManager.hpp"
#include "online/NickName.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/ScreenKeyboard.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "scenes/CarModels.hpp"
#include "scenes/ModelKit.hpp"
#include "scenes/PopupKit.hpp"

namespace rd {

namespace {

// Puts together the sign-in screen in one pass: a 3D backdrop first, then a canvas that carries
// the sign-in components, then the panels as children of that canvas. The components are created
// before the panels because each panel builder binds its buttons to them. In return, the builders
// store the panels and text labels they make in the components' fields. The database loader comes
// after the panels, since it takes two of those stored panels from the guest component.
constexpr Color kSocialBlue = Color::Bytes(59, 89, 152);

// The same showroom the quick-start menu stands its cars in, with one fire truck on show.
void BuildBackdrop() {
    // The camera stands at x -2.2 and the car at x -6.5, so the car shows on the left, clear of
    // the login and nickname cards, which sit 250 to the right of centre.
    GameObject* camera = GameObject::Create("Main Camera");
    camera->transform()->SetPosition({-2.2f, 4.3f, -10});
    camera->transform()->SetRotation(Quaternion::Euler(18, 10, 0));
    camera->AddComponent<Camera>()->SetBackgroundColor(Color::Bytes(40, 50, 70));
    GameObject* light = GameObject::Create("Directional Light");
    light->transform()->SetRotation(Quaternion::Euler(45, -40, 0));
    light->AddComponent<Light>();
    GameObject* floor = Group(nullptr, "Showroom");
    // The box is 0.1 thick and centred at -0.05, so its top face lies exactly at y 0.
    Part(floor->transform(), "Floor", PrimitiveType::Box, {0, -0.05f, 0}, {40, 0.1f, 40},
         Color::Bytes(70, 75, 85));
    Part(floor->transform(), "Stand", PrimitiveType::Cylinder, {-6.5f, 0.05f, 5}, {7, 0.1f, 7},
         Color::Bytes(200, 200, 210));
    GameObject* car = BuildCarModel(floor->transform(), 0);
    // x and z repeat the stand's, so the two must be moved together.
    car->transform()->SetLocalPosition({-6.5f, 0.1f, 5});
    car->transform()->SetLocalEulerAngles({0, 140, 0});
}

// Returns the button's node so that the caller can go on chaining, for example with Main and
// OnClick. At 84 high, a button at y 110 ends at 68 and one at 0 begins at 42, which leaves a gap
// of 26.
UiNode AddWideButton(UiNode card, std::string name, std::string label, Color colour, float y) {
    return card.AddButton(std::move(name), std::move(label)).Size(460, 84).At(0, y).Tint(colour);
}

void BuildLoginPanel(UiNode canvas, FacebookAuth& social, GuestLogin& guest) {
    // The object names form the paths in the signin constants, such as SignIn/Login/Card/Facebook,
    // so a rename here needs the same change there.
    UiNode login = canvas.AddEmpty("Login").Stretch();
    login.AddLabel("Title", "RESCUE DRIVE", 72).Anchor({0.5f, 1}).At(250, -90);
    UiNode card = login.AddImage("Card", "panel", palette::kSolidCard).Size(560, 380).At(250, -70);
    AddWideButton(card, "Facebook", "SIGN IN WITH FACEBOOK", kSocialBlue, 110)
        .OnClick(Bind(&social, &FacebookAuth::Facebook_Login));
    AddWideButton(card, "Guest", "PLAY AS GUEST", palette::kBrightGreen, 0)
        .Main()
        .OnClick(Bind(&guest, &GuestLogin::GuestLoginClicked));
    card.AddButton("Quit", "QUIT")
        .Size(220, 64)
        .At(0, -120)
        .Tint(palette::kWarmRed)
        .OnClick(Bind(&guest, &GuestLogin::QuitGame));
    // BuildSignInScene reads this field back for the loader, so it must be set before then.
    guest.LoginPanel = login.object();
}

void BuildNickNamePanel(UiNode canvas, GuestLogin& guest) {
    // Starts closed, so the login panel is the one seen first. EnterNickName lives on this panel,
    // unlike the other sign-in components, which sit on the canvas.
    UiNode panel = canvas.AddEmpty("EnterNickName").Stretch().Closed();
    EnterNickName& nick = *panel.object()->AddComponent<EnterNickName>();
    UiNode card = panel.AddImage("Card", "panel", palette::kSolidCard).Size(640, 620).At(250, 30);
    popup::AddHeader(card, "ENTER YOUR NICKNAME", palette::kLightBlue);
    UiNode field = card.AddInputField("NickName", "Your nickname", kNickNameLimit)
                       .Size(460, 72)
                       .At(0, 170)
                       .FontSize(34);
    // Must be set before the count and the keyboard are added, because both calls dereference it.
    nick.UserNickName = field.Get<InputField>();
    // The pad (or a mouse alone) types on the keys on screen; the count shows the limit.
    AddCharacterCount(card, *nick.UserNickName, palette::kMuted, palette::kSoftGold).At(0, 116);
    AddScreenKeyboard(card, *nick.UserNickName).At(0, -40);
    AddWideButton(card, "Start", "START", palette::kBrightGreen, -235)
        .Main()
        .OnClick(Bind(&nick, &EnterNickName::OnStartButtonClicked));
    // Submitting the field runs the same handler as the START button. The listener holds a Ref and
    // tests it before the call, so a submit after the component has gone does nothing. The
    // submitted text is ignored.
    Ref<EnterNickName> confirm = &nick;
    nick.UserNickName->onSubmit.AddListener(
        [confirm](const std::string&) {
            if (confirm) confirm->OnStartButtonClicked();
        },
        "EnterNickName.OnStartButtonClicked()");
    guest.EnterNickNamePanel = panel.object();
}

void BuildDevicePanel(UiNode canvas, DeviceLoginPanel& device) {
    UiNode screen = popup::AddScreen(canvas, "DeviceLogin");
    UiNode card = popup::AddCard(screen, 720, 440);
    popup::AddHeader(card, "SIGN IN ON ANOTHER DEVICE", kSocialBlue);
    card.AddLabel("Visit", "On your phone or computer, go to", 28)
        .Size(680, 40)
        .At(0, 92)
        .Tint(palette::kMuted);
    // The address and the code start empty, and the panel component keeps their Text so that they
    // can be filled in later.
    UiNode address = card.AddLabel("Address", "", 34).Size(680, 50).At(0, 44);
    device.Address = address.Get<Text>();
    device.Address->SetBestFit(20);  // an address of any length stays on the card
    card.AddLabel("Enter", "and enter this code:", 28)
        .Size(680, 40)
        .At(0, -2)
        .Tint(palette::kMuted);
    device.UserCode =
        card.AddLabel("Code", "", 56).Size(680, 70).At(0, -62).Tint(palette::kSoftGold).Get<Text>();
    // The chain ends by fetching the Selectable, because the cancel flag is set on that component
    // and not on the node.
    card.AddButton("Cancel", "CANCEL")
        .Size(240, 64)
        .At(0, -160)
        .Tint(palette::kWarmRed)
        .OnClick(Bind(&device, &DeviceLoginPanel::CancelLogin))
        .Get<Selectable>()
        ->SetCancel(true);  // the back key cancels too
    device.Panel = screen.object();
}

}  // namespace

void BuildSignInScene() {
    BuildBackdrop();
    UiNode canvas = MakeCanvas(signin::kCanvas);
    FacebookAuth& social = *canvas.object()->AddComponent<FacebookAuth>();
    GuestLogin& guest = *canvas.object()->AddComponent<GuestLogin>();
    DeviceLoginPanel& device = *canvas.object()->AddComponent<DeviceLoginPanel>();
    BuildLoginPanel(canvas, social, guest);
    BuildNickNamePanel(canvas, guest);
    BuildDevicePanel(canvas, device);
    // A child of the canvas and not of a panel, so it stays in place whichever panel is open.
    social.debug = canvas.AddLabel("Debug", "", 24)
                       .Anchor({0.5f, 0})
                       .Size(900, 40)
                       .At(0, 30)
                       .Tint(palette::kMuted)
                       .Get<Text>();
    auto& load = *canvas.object()->AddComponent<FirebaseDatabaseLoadData>();
    load.LoginPanel = guest.LoginPanel;
    load.EnterNickNamePanel = guest.EnterNickNamePanel;
    // A root object of its own, outside the canvas, which is why its path in signin has no SignIn
    // prefix.
    GameObject::Create(signin::kMusic)->AddComponent<LoginSoundManager>();
}

}  // namespace rd
