// HouseAds: the other cities and three of the vehicle kinds, each line short enough for the
// banner.
#include "online/HouseAds.hpp"

namespace rd {

std::vector<HouseAd> GameHouseAds() {
    return {
        {"DUBAI", "DESERT HIGHWAYS: 10 NEW LEVELS", Color::Bytes(255, 204, 51), "star"},
        {"FIRE TRUCK", "THE HEAVIEST RESCUE IN THE GARAGE", Color::Bytes(214, 48, 49),
         "mission_fire_truck"},
        {"TORONTO", "BY THE LAKE: 10 LEVELS, 30 MISSIONS", Color::Bytes(44, 110, 196), "star"},
        {"POLICE CAR", "UPGRADE IT TO THE TOP", Color::Bytes(70, 90, 220), "mission_police_car"},
        {"CAPE TOWN", "THE LAST CITY OF THE CAREER", Color::Bytes(46, 160, 90), "star"},
        {"AMBULANCE", "REACH THE ACCIDENT IN TIME", Color::Bytes(240, 240, 240),
         "mission_ambulance"},
    };
}

}  // namespace rd
