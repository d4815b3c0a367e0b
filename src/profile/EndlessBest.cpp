// EndlessBest: read and beaten one value at a time.
#include "profile/EndlessBest.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/store/PlayerPrefs.hpp"
#include "profile/SaveSlot.hpp"

namespace rd {

std::string EndlessBestKey(std::string_view name) {
    const std::optional<std::string_view> slot =
        SlotPrefixFor(PlayerPrefs::GetString(std::string{kLoginModeKey}));
    return slot ? std::string{*slot} + std::string{name} : std::string{};
}

EndlessBest ReadEndlessBest() {
    EndlessBest best;
    const std::string distanceKey = EndlessBestKey(kBestDistanceName);
    if (distanceKey.empty()) return best;
    const float distance = PlayerPrefs::GetFloat(distanceKey, 0);
    best.distance = std::isfinite(distance) && distance > 0 ? distance : 0;
    best.score = std::max<std::int32_t>(0, PlayerPrefs::GetInt(EndlessBestKey(kBestScoreName), 0));
    return best;
}

bool RecordEndlessRun(float distance, std::int32_t score) {
    const EndlessBest best = ReadEndlessBest();
    const bool longer = distance > best.distance;
    const bool higher = score > best.score;
    const std::string distanceKey = EndlessBestKey(kBestDistanceName);
    if (!distanceKey.empty()) {
        if (longer) PlayerPrefs::SetFloat(distanceKey, distance);
        if (higher) PlayerPrefs::SetInt(EndlessBestKey(kBestScoreName), score);
    }
    return longer || higher;
}

}  // namespace rd
