// CarCatalogue: four cars of each kind (fire trucks, ambulances, emergency cars, police cars).
#include "profile/CarCatalogue.hpp"

namespace rd {

// name, speed cur/max, acceleration cur/max, brake cur/max, steering cur/max, price
const std::array<CarCatalogueEntry, 16> kCarCatalogue{{
    {"Fire Truck 01", 4, 7, 3, 7, 4.5f, 7.5f, 3.5f, 7.5f, 0},
    {"Fire Truck 02", 5, 8, 4, 8, 5, 8, 4, 8, 2000},
    {"Fire Truck 03", 6, 9, 5, 9, 6.5f, 9.5f, 5.5f, 9.5f, 4000},
    {"Fire Truck 04", 7, 10, 6, 10, 7, 10, 6, 10, 500},
    {"Ambulance 01", 4, 7, 3, 7, 4.5f, 7.5f, 3.5f, 7.5f, 1000},
    {"Ambulance 02", 5, 8, 4, 8, 5, 8, 4, 8, 2000},
    {"Ambulance 03", 6, 9, 5, 9, 6.5f, 9.5f, 5.5f, 9.5f, 4000},
    {"Ambulance 04", 7, 10, 6, 10, 7, 10, 6, 10, 500},
    {"Emergency Car 01", 5.5f, 7.5f, 3.5f, 7.5f, 4, 7, 3, 7, 1000},
    {"Emergency Car 02", 5, 8, 4, 8, 5, 8, 4, 8, 2000},
    {"Emergency Car 03", 6, 9, 5, 9, 6.5f, 9.5f, 5.5f, 9.5f, 4000},
    {"Emergency Car 04", 7, 10, 6, 10, 7, 10, 6, 10, 500},
    {"Police Car 01", 4, 7, 3, 7, 4.5f, 7.5f, 3.5f, 7.5f, 1000},
    {"Police Car 02", 5, 8, 4, 8, 5, 8, 4, 8, 2000},
    {"Police Car 03", 6, 9, 5, 9, 6.5f, 9.5f, 5.5f, 9.5f, 4000},
    {"Police Car 4", 7, 10, 6, 10, 7, 10, 6, 10, 500},
}};

// Indexed by city, in the same order as GameShop::CityPrice, into which AssignCityPrice copies it.
// The first city's 0 means it is unlocked from the start, until a stored profile is read on top.
const std::array<std::int32_t, 4> kCityPrices{0, 1000, 1500, 2000};

// Lets the profile code and the record check loop over the ratings instead of naming each one.
// Every row must point at the same rating in all three types: a mismatched pointer still compiles,
// because the member types agree, and would silently load one rating into another. For car 0, the
// CurSpeed row copies 4 from the catalogue into GameShop::CurSpeed[0]. A rating left out here
// would be neither sized by InitShop nor range-checked by the loader.
const std::array<CarRating, 8> kCarRatings{{
    {"CurSpeed", &GameShop::CurSpeed, &CarCatalogueEntry::curSpeed, &CarSpecsInJson::CurSpeed},
    {"CurAccln", &GameShop::CurAccln, &CarCatalogueEntry::curAccln, &CarSpecsInJson::CurAccln},
    {"CurBrake", &GameShop::CurBrake, &CarCatalogueEntry::curBrake, &CarSpecsInJson::CurBrake},
    {"CurSteer", &GameShop::CurSteer, &CarCatalogueEntry::curSteer, &CarSpecsInJson::CurSteer},
    {"MaxSpeed", &GameShop::MaxSpeed, &CarCatalogueEntry::maxSpeed, &CarSpecsInJson::MaxSpeed},
    {"MaxAccln", &GameShop::MaxAccln, &CarCatalogueEntry::maxAccln, &CarSpecsInJson::MaxAccln},
    {"MaxBrake", &GameShop::MaxBrake, &CarCatalogueEntry::maxBrake, &CarSpecsInJson::MaxBrake},
    {"MaxSteer", &GameShop::MaxSteer, &CarCatalogueEntry::maxSteer, &CarSpecsInJson::MaxSteer},
}};

}  // namespace rd
