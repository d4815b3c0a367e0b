// CarCatalogue: the built-in vehicles, their starting and maximum ratings, prices and cities.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "profile/CarSpecsJson.hpp"
#include "profile/GameShop.hpp"

namespace rd {

struct CarCatalogueEntry {
    std::string_view name;
    float curSpeed, maxSpeed, curAccln, maxAccln, curBrake, maxBrake, curSteer, maxSteer;
    std::int32_t price;  // cars 3, 7, 11 and 15 cost diamonds, the others coins
};

extern const std::array<CarCatalogueEntry, 16> kCarCatalogue;
extern const std::array<std::int32_t, 4> kCityPrices;

// The eight ratings, in the order the save slot lists them, tied to where each one lives in
// the profile, the catalogue and the resource record.
struct CarRating {
    std::string_view name;
    std::vector<float> GameShop::*profile;
    float CarCatalogueEntry::*catalogue;
    float CarSpecsInJson::*record;
};

extern const std::array<CarRating, 8> kCarRatings;

}  // namespace rd
