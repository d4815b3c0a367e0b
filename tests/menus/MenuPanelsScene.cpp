// MenuPanelsScene: the two builders placed as the menu scene places them, on a plain shop screen.
#include "MenuPanelsScene.hpp"

#include <string>

#include "menus/AddFuel.hpp"
#include "menus/MenuTimers.hpp"
#include "menus/UpgradeCars.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "scenes/FuelInfoPanel.hpp"
#include "scenes/UpgradePopup.hpp"

namespace rd::test {

// Lays out a small menu canvas whose buttons act on the UpgradeCars and AddFuel components it
// carries. Both components are added first because the button calls and the two panel builders
// take references to them.
void BuildMenuPanelsScene() {
    UiNode canvas = MakeCanvas("Menu");
    auto& upgrades = *canvas.object()->AddComponent<UpgradeCars>();
    auto& fuel = *canvas.object()->AddComponent<AddFuel>();

    UiNode shop = canvas.AddPanel("Shop", Color::Bytes(34, 62, 110));
    // Each button sits 100 below the last, at 150, 50, -50 and so on; at 70 high they leave a gap
    // of 30.
    float y = 150;
    for (const UpgradeCars::Parameter& parameter : UpgradeCars::Parameters()) {
        const std::string label(parameter.label);
        shop.AddButton("Upgrade" + label, label + " +")
            .Size(360, 70)
            .At(-300, y)
            .OnClick(StartUpgradeCall(upgrades, parameter.id));
        y -= 100;
    }
    BuildUpgradePopup(shop, upgrades);

    UiCall back{[] { ShowPanel(GameObject::Find("Menu/FuelInfo"), false); }, "Back"};
    BuildFuelInfoPanel(canvas, fuel, std::move(back));
}

}  // namespace rd::test
