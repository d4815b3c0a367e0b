// HouseAds: what the game's own advertisements promote: its other cities and vehicles.
#pragma once

#include <vector>

#include "platform/services/ads/HouseAdNetwork.hpp"

namespace rd {

// The house advertisements in the order they take turns.
std::vector<HouseAd> GameHouseAds();

}  // namespace rd
