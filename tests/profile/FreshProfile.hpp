// FreshProfile: the profile and the preference store as a new process finds them, for fixtures.
#pragma once

#include "platform/store/PlayerPrefs.hpp"
#include "profile/GameShop.hpp"

namespace rd::test {

// The profile object with its creation values, copied before any test has touched it: every
// test binary runs many tests in one process, and the profile lives as long as the process.
inline const GameShop& ProfileAtStart() {
    static const GameShop untouched = GameShop::IS();
    return untouched;
}
inline const bool kProfileAtStartTaken = (ProfileAtStart(), true);

// The store back to memory only and empty, the profile back to its creation values.
inline void ResetProfile() {
    PlayerPrefs::Close();  // saves to a file still open, then empties the store
    GameShop::IS() = ProfileAtStart();
}

// A base for fixtures (also beside TestWithParam): each test starts from a fresh profile.
struct FreshProfile {
    FreshProfile() { ResetProfile(); }
};

}  // namespace rd::test
