// MenuBanner: the banner's place in the menu: requested on the menu's screens, destroyed
// before a run.
#pragma once

#include "platform/core/Component.hpp"

namespace rd {

class AdManager;

// Made by the menu scene's builder beside the AdManager. Binds RequestBanner while a menu
// screen is up and DestroyBanner on the loading screen, whenever the screen state says a run is
// on, and on the two screens with buttons along the bottom edge (missions, fuel), so a banner
// never covers a run or a button; other scenes (sign-in, driving) have no slot and the banner
// goes with the menu scene.
class MenuBanner : public Behaviour {
  public:
    AdManager* ads = nullptr;

    void Update() override;
    // The screens a banner may sit under.
    static bool BannerScreen(int screen);
};

}  // namespace rd
