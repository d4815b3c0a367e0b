// GameUiShop: the car shop: stepping through the cars, buying one, and the per-frame refresh.
#include <array>
#include <cstdio>

#include "menus/GameUi.hpp"
#include "menus/MenuObjects.hpp"
#include "menus/UpgradeCars.hpp"
#include "menus/UpperCase.hpp"
#include "menus/layout/ControllerLayout.hpp"
#include "menus/layout/NotEnoughLayout.hpp"
#include "menus/layout/ShopLayout.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/math/Saturating.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameShop.hpp"

namespace rd {

namespace {

using menu::ChildOf;
using menu::Show;
using menu::Upper;

constexpr int kCarsPerCity = 4;
constexpr const char* kNotEnoughMoney = "NOT ENOUGH COINS/DIAMONDS AVAILABLE";
// By the car's city, car / 4.
constexpr std::array<const char*, 4> kCityLocked{
    "UNLOCK NEWYORK CITY TO GET THIS VHEHICLE",
    "UNLOCK DUBAI CITY TO GET THIS VHEHICLE",
    "UNLOCK TORONTO CITY TO GET THIS VHEHICLE",
    "UNLOCK CAPETOWN CITY TO GET THIS VHEHICLE",
};
// The vehicle kind of each block of four cars, for the name plate.
constexpr std::array<const char*, 4> kKinds{"FIRE TRUCK", "AMBULANCE", "EMERGENCY CAR",
                                            "POLICE CAR"};

// The last car of each city (3, 7, 11, 15) is sold for diamonds, the others for coins.
bool PricedInDiamonds(int car) {
    return car % kCarsPerCity == kCarsPerCity - 1;
}

template <class T>
T At(const std::vector<T>& values, int index, T fallback) {
    return index >= 0 && static_cast<std::size_t>(index) < values.size()
               ? values[static_cast<std::size_t>(index)]
               : fallback;
}

Text* TextOf(GameObject* object) {
    return object ? object->GetComponent<Text>() : nullptr;
}

// Per-frame texts are set only when they change, so an unchanged screen builds no strings.
void SetTextIfChanged(Text* text, const std::string& value) {
    if (text && text->text() != value) text->SetText(value);
}

void SetFill(GameObject* bar, float amount) {
    auto* image = bar ? bar->GetComponent<Image>() : nullptr;
    if (image && image->fillAmount() != amount) image->SetFillAmount(amount);
}

// Up to 7 significant digits and no trailing zeros: 7.5 reads "7.5", 10 reads "10".
std::string General(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

bool Owned(const GameShop& shop, int car) {
    return At(shop.CarPrice, car, 1) == 0;
}

}  // namespace

// Both showcases show only the selected car: the driving scene copies it from "ShopCar".
void GameUi::ShowSelectedCar() {
    const int selected = GameShop::IS().CarSel;
    const int cars = mShopCars ? mShopCars->transform()->childCount() : 0;
    for (int i = 0; i < cars; ++i) {
        menu::Show(menu::ChildOf(mShopCars, i), i == selected);
        menu::Show(menu::ChildOf(mShopCars2, i), i == selected);
    }
}

void GameUi::SelectCar(int id) {
    const int cars = mShopCars ? mShopCars->transform()->childCount() : 0;
    if (cars == 0) return;  // nothing to step through
    Show(ChildOf(mGameShop, shop::kDragHint), false);
    GameShop& profile = GameShop::IS();
    profile.CarSel += id;
    if (profile.CarSel < 0) {
        profile.CarSel = cars - 1;
    } else if (profile.CarSel >= cars) {
        profile.CarSel = 0;
    }
    ShowSelectedCar();
    profile.Save();
}

// The money test comes first: a player short of money for a car of a locked city reads the
// money message. Nothing is charged unless the car is bought.
void GameUi::BuyCar() {
    GameShop& profile = GameShop::IS();
    const int car = profile.CarSel;
    const auto index = static_cast<std::size_t>(car);
    if (car < 1 || car > 15 || index >= profile.CarPrice.size()) {
        profile.Save();
        PlayClick();
        return;
    }
    std::int32_t& money = PricedInDiamonds(car) ? profile.mTotalDiamonds : profile.mTotalCoins;
    const int city = car / kCarsPerCity;
    if (money < profile.CarPrice[index]) {
        ShowShopMessage(kNotEnoughMoney);
    } else if (At(profile.CityPrice, city, 0) != 0) {
        ShowShopMessage(kCityLocked[static_cast<std::size_t>(city)]);
    } else {
        // A stored price may be anything, even below 0.
        money = SubtractSaturated(money, profile.CarPrice[index]);
        profile.CarPrice[index] = 0;
        profile.Save();
        PlayClick();
    }
}

void GameUi::ShowShopMessage(std::string message) {
    ShowMessage(std::move(message));
    GameShop::IS().Save();
    PlayClick();
}

// The top bar hides while the message is up, and shows again when it is closed.
void GameUi::ShowMessage(std::string message) {
    GameObject* board = ChildOf(NotEnoughCoinsDiamondsPanel, notenough::kBoard);
    if (Text* text = TextOf(ChildOf(board, notenough::kText))) text->SetText(std::move(message));
    Show(NotEnoughCoinsDiamondsPanel, true);
    HideTopBarPanel = true;
}

void GameUi::HideNotEnoughCoinsDiamondsPanel() {
    Show(NotEnoughCoinsDiamondsPanel, false);
    HideTopBarPanel = false;
}

void GameUi::ShowHideUpgrade() {
    const bool owned = Owned(GameShop::IS(), GameShop::IS().CarSel);
    for (int row = 0; row < shop::kRowCount; ++row) {
        Show(ChildOf(ChildOf(mGameShop, shop::kFirstRow + row), shop::kUpgrade), owned);
    }
}

void GameUi::RefreshShopScreen() {
    const GameShop& profile = GameShop::IS();
    const int car = profile.CarSel;
    Show(ChildOf(gameObject(), controller::kShopHint), false);

    const std::int32_t price = At(profile.CarPrice, car, 0);
    GameObject* buy = ChildOf(mGameShop, shop::kBuy);
    Show(buy, price > 0);
    if (price > 0) {
        SetTextIfChanged(TextOf(ChildOf(buy, shop::kBuyLabel)),
                         std::to_string(price) + (PricedInDiamonds(car) ? " Diamonds" : " Coins"));
    }
    Show(ChildOf(mGameShop, shop::kOwned), price == 0);
    ShowHideUpgrade();

    // The value rows are the upgrade parameters, in the same order.
    int r = 0;
    for (const UpgradeCars::Parameter& parameter : UpgradeCars::Parameters()) {
        const float current = At(profile.*parameter.current, car, 0.0f);
        GameObject* row = ChildOf(mGameShop, shop::kFirstRow + r++);
        GameObject* bars = ChildOf(row, shop::kBars);
        SetFill(ChildOf(bars, shop::kMaximumBar), At(profile.*parameter.maximum, car, 0.0f) / 10);
        SetFill(ChildOf(bars, shop::kCurrentBar), current / 10);
        SetTextIfChanged(TextOf(ChildOf(row, shop::kValue)), General(current));
        GameObject* upgrade = ChildOf(row, shop::kUpgrade);
        SetTextIfChanged(TextOf(ChildOf(upgrade, shop::kUpgradePrice)),
                         std::to_string(profile.*parameter.coinCost));
    }

    // The name plate says which car this is, what kind and from which city.
    GameObject* plate = ChildOf(mGameShop, shop::kNamePlate);
    SetTextIfChanged(TextOf(ChildOf(plate, shop::kCarName)),
                     Upper(At(profile.CarName, car, std::string{})));
    const auto block = static_cast<std::size_t>(car / kCarsPerCity);
    if (car >= 0 && block < kKinds.size()) {
        SetTextIfChanged(TextOf(ChildOf(plate, shop::kCarKind)),
                         std::string{kKinds[block]} + "  |  " + CityTitle(static_cast<int>(block)));
    }
}

}  // namespace rd
