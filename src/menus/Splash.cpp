// Splash: the quick-start menu's start-up and its one button operation.
#include "menus/Splash.hpp"

#include <initializer_list>

#include "platform/audio/AudioResources.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "profile/GameShop.hpp"
#include "profile/SoundSwitches.hpp"
#include "profile/SteeringChoice.hpp"

namespace rd {

namespace {

// Looks up a component by its path below a panel. A missing panel, child or component gives null
// alike, so callers need one test.
template <class T>
T* Control(Animator* panel, std::string_view path) {
    if (!panel) return nullptr;
    Transform* found = panel->transform()->Find(path);
    return found ? found->GetComponent<T>() : nullptr;
}

// A missing showcase counts as no cars, which turns the loops and the car arrows into no-ops.
int CarCount(const GameObject* showcase) {
    return showcase ? showcase->transform()->childCount() : 0;
}

// The button codes the keys press, as the menu's buttons pass them.
constexpr int kDriveButton = 0;
// Both codes must stay equal to Button::Drive and Button::ClosePanels, because OnClick casts the
// int back to that enum.
constexpr int kClosePanelsButton = 4;

bool AnyKeyDown(std::initializer_list<KeyCode> keys) {
    for (const KeyCode key : keys) {
        if (Input::GetKeyDown(key)) return true;
    }
    return false;
}

}  // namespace

// InitShop comes first because the car, the toggles and the labels below are all filled from the
// shop. The panels are found before Control searches them, since a null panel would leave its
// controls untouched.
void Splash::Start() {
    Debug::Log("This component is attached to : ", name());
    GameShop::IS().InitShop();
    SelectCar();
    auto panel = [this](std::string_view path) -> Animator* {
        Transform* found = transform()->Find(path);
        return found ? found->GetComponent<Animator>() : nullptr;
    };
    mAniDoNot = panel("Menu/Donot");
    mAniSet = panel("Menu/setScr");
    Debug::Log("Start");
    const GameShop& shop = GameShop::IS();
    // Set without notifying, so filling in the current state is not taken for a flip by the
    // player.
    if (auto* music = Control<Toggle>(mAniSet, "GO/Music"))
        music->SetIsOnWithoutNotify(shop.isMusic);
    if (auto* sound = Control<Toggle>(mAniSet, "GO/SOUND"))
        sound->SetIsOnWithoutNotify(shop.isSound);
    ShowSettingTexts();
    MusicClick = gameObject()->AddComponent<AudioSource>();
    MusicClick->SetClip(Resources::LoadAudioClip("sound/click"));
}

// A panel counts as open only when it is active in the scene and its open parameter is set; a null
// panel counts as closed.
bool Splash::PanelOpen() const {
    for (const Animator* panel : {mAniDoNot, mAniSet}) {
        if (panel && panel->gameObject()->activeInHierarchy() &&
            panel->GetBool(Animator::kOpenParameter)) {
            return true;
        }
    }
    return false;
}

void Splash::Update() {
    // Left and right (keys, stick, shoulder buttons) press the arrows through the focus
    // navigation, which knows their buttons as steppers.
    if (AnyKeyDown({KeyCode::Escape, KeyCode::JoystickButton1, KeyCode::JoystickButton6})) {
        if (PanelOpen()) {
            OnClick(kClosePanelsButton);
        } else {
            Application::Quit();
        }
        // Ends the frame's key handling, so Escape and Return pressed together cannot both close a
        // panel and drive.
        return;
    }
    if (PanelOpen()) return;
    if (AnyKeyDown({KeyCode::Return, KeyCode::JoystickButton0, KeyCode::JoystickButton7})) {
        OnClick(kDriveButton);
    }
}

// Shows the child whose index is CarSel in both showcases. The loop follows mShopCars, so
// mShopCars2 is switched only as far as the two have matching children.
void Splash::SelectCar() {
    const int selected = GameShop::IS().CarSel;
    for (int i = 0; i < CarCount(mShopCars); ++i) {
        mShopCars->transform()->GetChild(i)->gameObject()->SetActive(i == selected);
        if (mShopCars2 && i < CarCount(mShopCars2)) {
            mShopCars2->transform()->GetChild(i)->gameObject()->SetActive(i == selected);
        }
    }
}

void Splash::ShowSettingTexts() {
    const GameShop& shop = GameShop::IS();
    if (auto* steering = Control<Text>(mAniSet, "GO/STEERING/Text")) {
        steering->SetText(SteeringText(shop.isSenser));
    }
    if (auto* accelerator = Control<Text>(mAniSet, "GO/ACCELARATION/Text")) {
        accelerator->SetText(shop.isAuto ? "AUTO" : "MANUAL");
    }
}

// Does the button's work first and the click sound last. The sound switch is read after the
// change, so turning sound on clicks and turning it off is silent.
void Splash::OnClick(int Val) {
    GameShop& shop = GameShop::IS();
    const int cars = CarCount(mShopCars);
    switch (static_cast<Button>(Val)) {
        case Button::Drive:
            SceneManager::LoadScene("GamePlay");
            break;
        case Button::Settings:
            if (mAniSet) mAniSet->SetBool("isOpen", true);
            break;
        case Button::PreviousCar:
            if (cars > 0) {
                shop.CarSel -= 1;
                // Wraps backwards: with 4 cars, going back from 0 gives -1 and then 3.
                if (shop.CarSel < 0) shop.CarSel = cars - 1;
                SelectCar();
            }
            break;
        case Button::NextCar:
            if (cars > 0) {
                // Wraps forwards: with 4 cars, 3 goes to 0. The test for cars above also keeps the
                // remainder from dividing by zero.
                shop.CarSel = (shop.CarSel + 1) % cars;
                SelectCar();
            }
            break;
        case Button::ClosePanels:
            if (mAniDoNot) mAniDoNot->SetBool("isOpen", false);
            if (mAniSet) mAniSet->SetBool("isOpen", false);
            break;
        case Button::Music:
            Debug::Log("One");
            // Copies the toggle's own state instead of flipping the flag, so the two cannot drift
            // apart; without a toggle the old value is stored again.
            if (auto* music = Control<Toggle>(mAniSet, "GO/Music")) shop.isMusic = music->isOn();
            StoreSoundSwitches(shop);
            break;
        case Button::Sound:
            if (auto* sound = Control<Toggle>(mAniSet, "GO/SOUND")) shop.isSound = sound->isOn();
            StoreSoundSwitches(shop);
            break;
        case Button::Steering:
            // No toggle is read here, so the flag itself flips and the label is redrawn from it.
            shop.isSenser = !shop.isSenser;
            ShowSettingTexts();
            break;
        case Button::Accelerator:
            shop.isAuto = !shop.isAuto;
            ShowSettingTexts();
            break;
        default:
            break;
    }
    if (shop.isSound && MusicClick) MusicClick->Play();
}

}  // namespace rd
