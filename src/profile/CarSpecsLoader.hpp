// CarSpecsLoader: reads and checks the cars' ratings resource.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "profile/CarSpecsJson.hpp"

namespace rd {

inline constexpr const char* kCarSpecsResource = "CarSpecs/CarSpecsJson";
// Sixteen records take about 3 KB; a file far larger is not a car table.
inline constexpr std::uintmax_t kMaxCarSpecsBytes = 256 * 1024;
inline constexpr float kLowestRating = 0;
inline constexpr float kHighestRating = 10;

// The parsed resource when it exists, is at most kMaxCarSpecsBytes, parses, has at least `cars`
// records, and the first `cars` each have a CarName and ratings that are finite numbers from 0
// to 10; otherwise nothing, with one logged error saying which of these failed.
std::optional<CarSpecsListInJson> LoadCarSpecs(int cars);
// The checks of LoadCarSpecs on the resource's text.
std::optional<CarSpecsListInJson> ParseCarSpecs(std::string_view text, int cars);

}  // namespace rd
