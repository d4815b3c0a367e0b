// HouseAds: one advertisement per city beyond the first and per vehicle kind.
#include "online/HouseAds.hpp"

namespace rd {

std::vector<HouseAd> GameHouseAds() {
    return {
        {"DUBAI", "DESERT HIGHWAYS AND SKYSCRAPERS: 10 NEW LEVELS", Color::Bytes(255, 204, 51)},
        {"FIRE TRUCK", "THE HEAVIEST RESCUE: CLEARS THE WAY WITH ITS SIREN",
         Color::Bytes(214, 48, 49)},
        {"TORONTO", "A CITY BY THE LAKE: 10 LEVELS, 30 MISSIONS", Color::Bytes(44, 110, 196)},
        {"POLICE CAR", "THE FASTEST IN THE GARAGE: UPGRADE IT TO THE TOP",
         Color::Bytes(70, 90, 220)},
        {"CAPE TOWN", "UNDER TABLE MOUNTAIN: THE LAST CITY OF THE CAREER",
         Color::Bytes(46, 160, 90)},
        {"AMBULANCE", "EVERY SECOND COUNTS: REACH THE ACCIDENT IN TIME",
         Color::Bytes(240, 240, 240)},
    };
}

}  // namespace rd
