// Splash: the quick-start menu: choose a car, flip the settings, drive at once.
#pragma once

#include "platform/core/Component.hpp"

namespace rd {

class Animator;
class AudioSource;

// Sits on the quick-start scene's menu root, whose "Menu/Donot" and "Menu/setScr" panels it
// opens and closes. Works on the profile in memory and never saves it.
class Splash : public Behaviour {
  public:
    GameObject* mShopCars = nullptr;
    GameObject* mShopCars2 = nullptr;
    Animator* mAniDoNot = nullptr;
    Animator* mAniSet = nullptr;
    AudioSource* MusicClick = nullptr;

    // The codes the menu's controls pass, as the int of OnClick; any other code only clicks.
    enum class Button : int {
        Drive = 0,
        Settings = 1,
        PreviousCar = 2,
        NextCar = 3,
        ClosePanels = 4,
        Music = 5,
        Sound = 6,
        Steering = 7,
        Accelerator = 8,
    };
    static constexpr int Code(Button button) { return static_cast<int>(button); }

    void Start() override;
    // Keys and a pad work the menu's buttons: left/right (arrows, A/D, the stick, the shoulder
    // buttons) press the car arrows through the focus navigation; Return or the pad's south or
    // start button drives (unless the focus shows on another button, which it then presses),
    // Escape or the pad's east or back button closes an open panel, and with none open quits.
    // Behind an open panel only the closing keys act.
    void Update() override;
    void SelectCar();
    void OnClick(int Val);

  private:
    void ShowSettingTexts();
    bool PanelOpen() const;
};

}  // namespace rd
