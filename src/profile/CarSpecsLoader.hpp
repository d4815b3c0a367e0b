// CarSpecsLoader: reads and checks the cars' ratings resource.
#pragma once

#include <optional>

#include "profile/CarSpecsJson.hpp"

namespace rd {

inline constexpr const char* kCarSpecsResource = "CarSpecs/CarSpecsJson";

// The parsed resource when it exists, parses and has at least `cars` records; otherwise
// nothing, with one logged error saying which of these failed.
std::optional<CarSpecsListInJson> LoadCarSpecs(int cars);

}  // namespace rd
