// AdUnitIds: the two ad unit ids, read from services.json in the settings folder.
#pragma once

#include <filesystem>
#include <string>

#include "platform/core/Result.hpp"
#include "platform/services/common/ServiceSettings.hpp"

namespace rd {

// Issued by an ad network for this game; both empty when no settings are given (the house
// advertising needs none).
struct AdUnitIds {
    std::string banner;
    std::string interstitial;
};

// "banner_ad_unit_id" and "interstitial_ad_unit_id" of folder/services.json, beside the online
// services' settings. A missing file or key gives empty ids; an unreadable or malformed file, or
// a value that is not a text, is an error.
Result<AdUnitIds> ReadAdUnitIds(const std::filesystem::path& folder);

}  // namespace rd
