// AdUnitIds: the two ad unit ids, read from the "ads" object of services.json in the settings
// folder.
#pragma once

#include <filesystem>
#include <string>

#include "platform/core/Result.hpp"

namespace rd {

// Issued by an ad network for this game; both empty when no settings are given (the house
// advertising needs none).
struct AdUnitIds {
    std::string banner;
    std::string interstitial;
};

inline constexpr const char* kServiceSettingsFile = "services.json";

// {"ads": {"bannerUnitId": "...", "interstitialUnitId": "..."}} in folder/services.json. A
// missing file or "ads" object gives empty ids; an unreadable or malformed one is an error.
Result<AdUnitIds> ReadAdUnitIds(const std::filesystem::path& folder);

}  // namespace rd
