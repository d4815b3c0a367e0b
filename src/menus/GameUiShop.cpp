// GameUiShop: the car shop's per-frame refresh; the shop's own operations join it here.
#include "menus/GameUi.hpp"
#include "menus/MenuObjects.hpp"
#include "profile/GameShop.hpp"

namespace rd {

// Both showcases show only the selected car: the driving scene copies it from "ShopCar".
void GameUi::ShowSelectedCar() {
    const int selected = GameShop::IS().CarSel;
    const int cars = mShopCars ? mShopCars->transform()->childCount() : 0;
    for (int i = 0; i < cars; ++i) {
        menu::Show(menu::ChildOf(mShopCars, i), i == selected);
        menu::Show(menu::ChildOf(mShopCars2, i), i == selected);
    }
}

// For now the refresh keeps the showcases on the selected car.
void GameUi::RefreshShopScreen() {
    ShowSelectedCar();
}

}  // namespace rd
