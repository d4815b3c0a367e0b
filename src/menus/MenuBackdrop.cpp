// MenuBackdrop: one picture shown at a time, chosen by the screen and the current city.
#include "menus/MenuBackdrop.hpp"

#include "menus/GameUi.hpp"
#include "menus/MenuObjects.hpp"
#include "profile/GameShop.hpp"

namespace rd {

int MenuBackdrop::PictureFor(int screen, int city) {
    switch (static_cast<Scr>(screen)) {
        case Scr::ShopScr:
            return -1;
        case Scr::WelcomeScr:
        case Scr::CityMapScr:
        case Scr::MissionsScr:
        case Scr::GameLoading:
            return city >= 0 && city < kHome ? city : kHome;
        default:
            return kHome;
    }
}

void MenuBackdrop::Update() {
    Scr screen = GameUi::GameScr;
    // An overlay keeps the picture of the screen it covers.
    if (controller &&
        (screen == Scr::SettingScr || screen == Scr::GameInAppScr || screen == Scr::FuelInfoScr)) {
        screen = static_cast<Scr>(controller->mPrevScr);
    }
    const int shown = PictureFor(static_cast<int>(screen), GameShop::IS().mGameLoc);
    const int count = transform()->childCount();
    for (int i = 0; i < count; ++i) {
        const bool road = i == kMapRoad && screen == Scr::CityMapScr;
        menu::Show(menu::ChildOf(gameObject(), i), i == shown || road);
    }
}

}  // namespace rd
