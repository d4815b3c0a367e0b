// MenuBanner: one request when a menu screen comes up, one destroy when it goes.
#include "online/MenuBanner.hpp"

#include "menus/GameUi.hpp"
#include "online/AdManager.hpp"

namespace rd {

bool MenuBanner::BannerScreen(int screen) {
    switch (static_cast<Scr>(screen)) {
        case Scr::GamePauseScr:
        case Scr::GamePlayScr:
        case Scr::GameLoading:
        // Their buttons along the bottom edge would sit under it.
        case Scr::MissionsScr:
        case Scr::FuelInfoScr:
            return false;
        default:
            return true;
    }
}

void MenuBanner::Update() {
    if (!ads) return;
    const bool wanted = BannerScreen(static_cast<int>(GameUi::GameScr));
    if (wanted && !ads->bannerRequested()) {
        ads->RequestBanner();
    } else if (!wanted && ads->bannerRequested()) {
        ads->DestroyBanner();
    }
}

}  // namespace rd
