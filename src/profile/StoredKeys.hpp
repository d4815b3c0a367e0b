// StoredKeys: every preference key kept outside the save slots, one row each with its type, the
// value it reads as while absent, and the component that writes it. The slot keys are the table
// of SaveSlot.cpp; the upgrade timers' stamps ("CarNo3UpgradeSpeedClickTime") are UpgradeCars'
// parameter table. A new setting is one more row here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/store/StoredKey.hpp"

namespace rd::stored {

// Who signed in: one of the two values below; absent before the first sign-in. It chooses the
// save slot (SlotPrefixFor).
inline constexpr StoredKey<std::string> kLoginMode{"LoginMode", "",
                                                   "GuestLogin, FirebaseDatabaseLoadData"};
inline constexpr std::string_view kLoginFacebook = "Facebook";
inline constexpr std::string_view kLoginGuest = "Guest";

inline constexpr StoredKey<std::string> kPlayerNickName{"PlayerNickName", "", "EnterNickName"};
inline constexpr StoredKey<std::string> kFirebaseUserId{"FirebaseUserId", "", "FacebookAuth"};

// The last run was won, so the menu opens on the city map; dropped when the game quits.
inline constexpr StoredKey<bool> kPlayerWonLastGame{"PlayerWonLastGame", false, "GamePlayUI"};

// The same whoever signs in, so the slots and their cloud copy keep their layout.
inline constexpr StoredKey<bool> kMusicOn{"MusicOn", true, "SoundSwitches"};
inline constexpr StoredKey<bool> kSoundOn{"SoundOn", true, "SoundSwitches"};

// Kept once per save slot, beside it: "GuestEndlessBestDistance", "FbEndlessBestScore".
inline constexpr StoredKey<float> kEndlessBestDistance{"EndlessBestDistance", 0, "EndlessBest"};
inline constexpr StoredKey<std::int32_t> kEndlessBestScore{"EndlessBestScore", 0, "EndlessBest"};

// The menu timers' stamps, as the text of a tick count (MenuTimers reads and writes them).
inline constexpr StoredKey<std::string> kLastFuelAdded{"LastFuelAdded", "", "AddFuel"};
inline constexpr StoredKey<std::string> kLastTime5AdsAdded{"LastTime5AdsAdded", "", "AddFuel"};
inline constexpr StoredKey<std::string> kLastTimeLastAdFinished{"LastTimeLastAdFinished", "",
                                                                "IAPScreen"};

}  // namespace rd::stored
