// EndlessBest: the player's best endless distance and score, in preference keys of their own.
#pragma once

#include <cstdint>

namespace rd {

struct EndlessBest {
    float distance = 0;  // world units
    std::int32_t score = 0;
};

// The keys (stored::kEndlessBestDistance, stored::kEndlessBestScore) sit beside the save slots,
// not in them, so the slots and their cloud copy keep their layout; the login mode picks whose
// they are, as it picks the slot.

// The stored best of the signed-in player; zeros when none (or a stored value that is negative
// or not a number).
EndlessBest ReadEndlessBest();
// Keeps what beats the stored best; true when the distance or the score is a new best. With no
// login mode nothing is stored and the run is compared with zeros.
bool RecordEndlessRun(float distance, std::int32_t score);

}  // namespace rd
