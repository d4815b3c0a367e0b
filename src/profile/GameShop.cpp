// GameShop: building the profile from the catalogue and the save slot of the current login.
#include "profile/GameShop.hpp"

#include "platform/core/Debug.hpp"
#include "profile/CarCatalogue.hpp"
#include "profile/CarSpecsLoader.hpp"
#include "profile/Missions.hpp"
#include "profile/SaveSlot.hpp"
#include "profile/SoundSwitches.hpp"
#include "profile/SteeringChoice.hpp"
#include "profile/StoredKeys.hpp"

namespace rd {

namespace {

// Builds the in-memory profile in layers: InitShop sizes and clears the arrays, fills in catalogue
// prices, names and ratings, then Open lays the stored slot over them, so a stored value wins over
// the catalogue. Save and Open look the login mode up again on each call, so the same profile
// object goes to whichever slot is current at that moment. With no recognised login mode neither
// touches the slots.
std::optional<std::string_view> CurrentSlot() {
    return SlotPrefixFor(stored::kLoginMode.Read());
}

}  // namespace

GameShop& GameShop::IS() {
    static GameShop instance;
    return instance;
}

void GameShop::InitShop() {
    const auto cars = static_cast<std::size_t>(mMaxCarNo);
    CarName.assign(cars, std::string{});
    for (const CarRating& rating : kCarRatings)
        (this->*rating.profile).assign(cars, 0.0f);
    CarPrice.assign(cars, 0);
    CityPrice.assign(4, 0);
    WelcomeScreenShown.assign(4, 0);
    // The grid must have its dimensions before Open runs: ReadSlot skips elements that do not
    // exist, so stored stars would not be loaded.
    const Missions& missions = Missions::IM();
    CityLevelMissionCompleted =
        Grid3<std::int32_t>(missions.TotalCities, missions.TotalLevels, missions.TotalMissions);
    AssignCarPrice();
    AssignCityPrice();
    // These two last only without a login mode; otherwise Open sets both, from the slot or from
    // its fallbacks.
    isSenser = FirstStartSteersByTilt();
    isAuto = true;
    AssignCarSpecsValues();
    Open();
    LoadSoundSwitches(*this);
}

void GameShop::Save() {
    // An empty optional equals no slot name, so without a login mode both branches are skipped.
    if (CurrentSlot() == kFacebookSlot) {
        WriteSlot(*this, kFacebookSlot);
        Debug::Log("Saved Facebook PlayerPrefs");
    }
    if (CurrentSlot() == kGuestSlot) WriteSlot(*this, kGuestSlot);
}

void GameShop::Open() {
    if (CurrentSlot() == kFacebookSlot) ReadSlot(*this, kFacebookSlot);
    if (CurrentSlot() == kGuestSlot) ReadSlot(*this, kGuestSlot);
}

void GameShop::AssignCarSpecsValues() {
    // Stops at the shorter list; cars beyond the catalogue keep what the arrays already held.
    for (std::size_t car = 0; car < kCarCatalogue.size() && car < CarName.size(); ++car) {
        const CarCatalogueEntry& entry = kCarCatalogue[car];
        CarName[car] = std::string{entry.name};
        for (const CarRating& rating : kCarRatings) {
            (this->*rating.profile)[car] = entry.*rating.catalogue;
        }
    }
}

void GameShop::AssignCarPrice() {
    for (std::size_t car = 0; car < kCarCatalogue.size() && car < CarPrice.size(); ++car) {
        CarPrice[car] = kCarCatalogue[car].price;
    }
}

void GameShop::AssignCityPrice() {
    for (std::size_t city = 0; city < kCityPrices.size() && city < CityPrice.size(); ++city) {
        CityPrice[city] = kCityPrices[city];
    }
}

void GameShop::AssignCarSpecsValuesFromJson() {
    std::optional<CarSpecsListInJson> loaded = LoadCarSpecs(mMaxCarNo);
    if (!loaded) return;  // logged by the loader; the profile keeps what it had
    myCarSpecsListInJson = std::move(*loaded);
    const auto& records = myCarSpecsListInJson.carSpecsInJson;
    const auto cars = static_cast<std::size_t>(mMaxCarNo);
    // Arrays only grow here, so this also works before InitShop has sized them.
    if (CarName.size() < cars) CarName.resize(cars);
    for (const CarRating& rating : kCarRatings) {
        auto& values = this->*rating.profile;
        if (values.size() < cars) values.resize(cars, 0.0f);
    }
    for (std::size_t i = 0; i < cars; ++i) {  // by position: "CarNumber" is not consulted
        CarName[i] = records[i].CarName;
        for (const CarRating& rating : kCarRatings) {
            (this->*rating.profile)[i] = records[i].*rating.record;
        }
    }
}

}  // namespace rd
