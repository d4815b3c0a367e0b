// MenuPanelsScene: a test scene holding the upgrade popup and the fuel overlay as the menu would.
#pragma once

namespace rd::test {

inline constexpr const char* kMenuPanelsScene = "MenuPanels";

// Canvas "Menu" carrying UpgradeCars and AddFuel; under it "Shop", a stand-in for the shop
// screen with one upgrade button per parameter ("Shop/UpgradeSPEED" …) and the upgrade popup,
// then the fuel overlay "FuelInfo", whose back button closes it.
void BuildMenuPanelsScene();

}  // namespace rd::test
