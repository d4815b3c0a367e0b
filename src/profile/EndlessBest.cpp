// EndlessBest: read and beaten one value at a time.
#include "profile/EndlessBest.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "profile/SaveSlot.hpp"
#include "profile/StoredKeys.hpp"

namespace rd {

namespace {

// Worked out from the stored login mode at every call, so reads and writes follow the mode as it
// stands.
std::optional<std::string_view> CurrentSlot() {
    return SlotPrefixFor(stored::kLoginMode.Read());
}

}  // namespace

EndlessBest ReadEndlessBest() {
    EndlessBest best;
    const std::optional<std::string_view> slot = CurrentSlot();
    if (!slot) return best;
    const float distance = stored::kEndlessBestDistance.Read(*slot);
    // A stored NaN or positive infinity would otherwise stay for good, since no distance compares
    // greater than it.
    best.distance = std::isfinite(distance) && distance > 0 ? distance : 0;
    best.score = std::max<std::int32_t>(0, stored::kEndlessBestScore.Read(*slot));
    return best;
}

bool RecordEndlessRun(float distance, std::int32_t score) {
    const EndlessBest best = ReadEndlessBest();
    // Strictly greater, each on its own: against 900 and 40, a run of 700 and 60 writes only the
    // score and returns true.
    const bool longer = distance > best.distance;
    const bool higher = score > best.score;
    if (const std::optional<std::string_view> slot = CurrentSlot()) {
        if (longer) stored::kEndlessBestDistance.Write(distance, *slot);
        if (higher) stored::kEndlessBestScore.Write(score, *slot);
    }
    return longer || higher;
}

}  // namespace rd
