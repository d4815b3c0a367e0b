// AutopilotMenu: the automatic driver's way through the menu scene to its level, and back.
#include <array>

#include "app/autopilot/Autopilot.hpp"
#include "menus/GameUi.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/ui/Animator.hpp"
#include "profile/GameShop.hpp"

namespace rd {

namespace {

constexpr const char* kTopBarBack = "GameUi/TopBar/Back";
// A tap that leaves the screen as it was this many times is a locked city or level.
constexpr int kTapsBeforeStuck = 3;
constexpr const char* kShopNext = "GameUi/Shop/Next";
constexpr const char* kShopPrevious = "GameUi/Shop/Previous";

// The arrow that reaches the wanted car in fewer clicks, as the garage wraps round.
const char* ArrowTowards(int selected, int wanted, int cars) {
    const int forward = ((wanted - selected) % cars + cars) % cars;
    return forward <= cars - forward ? kShopNext : kShopPrevious;
}

// The panel of each screen the way to a run passes, by Scr value; empty for the others.
constexpr std::array<const char*, kScreenCount> kPanels{
    "GameUi/MainMenu",       // MenuScr
    "GameUi/Shop",           // ShopScr
    "",                      // SettingScr
    "GameUi/GameMode",       // GameModeScr
    "GameUi/CitySelection",  // GameLocScr
    "",
    "",
    "GameUi/Loading",
    "",
    "",                 // GamePauseScr, GamePlayScr, GameLoading, exit, store
    "GameUi/Welcome",   // WelcomeScr
    "GameUi/CityMap",   // CityMapScr
    "GameUi/Missions",  // MissionsScr
    "",                 // FuelInfoScr
};

}  // namespace

bool Autopilot::PanelSettled(std::string_view path) {
    GameObject* panel = Find(path);
    const auto* animator = panel ? panel->GetComponent<Animator>() : nullptr;
    return panel && panel->activeInHierarchy() &&
           (!animator || (animator->openness() >= 1 && !animator->isOpening()));
}

// The button that brings the driver one screen nearer to its goal; empty to wait.
std::string Autopilot::MenuButton(int screen) const {
    const GameShop& shop = GameShop::IS();
    const bool inCity = shop.mGameLoc == goal_.city;
    switch (static_cast<Scr>(screen)) {
        case Scr::MenuScr:
            return goal_.endless ? "GameUi/MainMenu/GameMode" : "GameUi/MainMenu/Play";
        case Scr::GameModeScr:
            return goal_.endless ? "GameUi/GameMode/Endless/Go" : "GameUi/GameMode/Career/Go";
        case Scr::GameLocScr:
            return "GameUi/CitySelection/Cards/Row/City" + std::to_string(goal_.city) + "/Button";
        case Scr::WelcomeScr:
            return "GameUi/Welcome/Board/Go";
        case Scr::CityMapScr:
            // The map opens on the city played last: another city is chosen from the cities.
            if (!inCity) return kTopBarBack;
            return "GameUi/CityMap/Levels/Level" + std::to_string(goal_.level + 1);
        case Scr::MissionsScr:
            if (!inCity || shop.curLevel != goal_.level) return kTopBarBack;
            // The run drives the car the garage shows: it is chosen there first.
            return shop.CarSel != goal_.car ? "GameUi/Missions/Garage" : "GameUi/Missions/Start";
        case Scr::ShopScr:
            // A car for sale may be driven too: it is only shown, not bought. Back to the
            // missions of the level by the garage's own button.
            if (shop.CarSel == goal_.car || shop.mMaxCarNo < 1) return "GameUi/Shop/Missions";
            return ArrowTowards(shop.CarSel, goal_.car, shop.mMaxCarNo);
        default:
            return {};
    }
}

void Autopilot::StepMenu() {
    const int screen = static_cast<int>(GameUi::GameScr);
    const auto index = static_cast<std::size_t>(screen);
    const char* panel = index < kPanels.size() ? kPanels[index] : "";
    if (returning_) {
        // Back from the run: the map after a win, the main menu after a loss.
        const bool home = GameUi::GameScr == Scr::CityMapScr || GameUi::GameScr == Scr::MenuScr;
        phase_ = leftRun_ && home && PanelSettled(panel) ? Phase::BackInMenu : Phase::Menu;
        return;
    }
    phase_ = Phase::Menu;
    if (GameUi::GameScr == Scr::GameLoading) return;  // the driving scene loads behind it
    // The store opens in place of a locked city.
    if (GameUi::GameScr == Scr::GameInAppScr) {
        phase_ = Phase::Stuck;
        return;
    }
    if (*panel == '\0') {  // a screen off the way: the back key leads to the main menu
        input_.Tap(KeyCode::Escape);
        return;
    }
    if (!PanelSettled(panel)) return;  // a player waits for the panel to open
    // A click that moves the garage on to another car counts as progress as well.
    const int car = GameShop::IS().CarSel;
    if (screen != menuScreen_ || car != menuCar_) {
        menuScreen_ = screen;
        menuCar_ = car;
        menuTaps_ = 0;
    }
    if (++menuTaps_ > kTapsBeforeStuck) {
        phase_ = Phase::Stuck;
        return;
    }
    Tap(MenuButton(screen));
}

}  // namespace rd
