// SaveSlot: the keys of one save slot, written down once as a table that Save and Open walk.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "profile/GameShop.hpp"

namespace rd {

inline constexpr std::string_view kFacebookSlot = "Fb";
inline constexpr std::string_view kGuestSlot = "Guest";

// What Open uses when a key is absent: the value in memory, zero, or 2 (a setting reads as on).
// Missing key: keep what memory holds, zero, on, or on where the device has a tilt sensor.
enum class SlotFallback { InMemory, Zero, On, OnWithTiltSensor };

// How a row expands into keys: one key; the star grid [c][l][m]; one key per car, interleaved
// with the other per-car rows; or one key per element of the array.
enum class SlotIndices { None, Grid, CarBlock, Elements };

using SlotField =
    std::variant<std::int32_t GameShop::*, bool GameShop::*, std::vector<std::int32_t> GameShop::*,
                 std::vector<float> GameShop::*, std::vector<std::string> GameShop::*,
                 Grid3<std::int32_t> GameShop::*>;

// The values a key accepts, as the game itself keeps them: integers and floats from `lowest`
// to `highest`, texts of `lowest` to `highest` characters. A value from outside (the cloud
// copy) that falls outside is not taken.
struct SlotRange {
    double lowest;
    double highest;
};

struct SlotRow {
    std::string_view name;
    SlotIndices indices;
    SlotField field;
    SlotFallback fallback;
    SlotRange range;
};

// One stored value: the full key ("FbCarName[3]"), the field and the element it holds.
struct SlotKey {
    std::string key;
    SlotField field;
    int index;  // flat element index; 0 for single values
    SlotFallback fallback;
    SlotRange range;
};

// The rows in the order the slot is written and read.
const std::vector<SlotRow>& SlotRows();
// Every key of the slot with this prefix, in order (297 with the standard sizes); built once.
const std::vector<SlotKey>& SlotKeys(std::string_view prefix);
// The same rows as the children of the player's cloud node, in the same order, each index in
// parentheses: "CarSel", "CityLevelMissionCompleted(0)(1)(2)", "CarName(3)". Element i of this
// list and of SlotKeys(prefix) hold the same value.
const std::vector<SlotKey>& CloudChildren();

// What a key holds, by its row's type: settings are integers 1 or 0.
enum class SlotType { Integer, Float, Text };
using SlotValue = std::variant<std::int32_t, float, std::string>;
SlotType TypeOf(const SlotKey& key);
// The key's value in the profile; none when its array does not exist (yet).
std::optional<SlotValue> ProfileValue(GameShop& shop, const SlotKey& key);
// True when the value has the key's type and lies within its range.
bool IsWithinRange(const SlotKey& key, const SlotValue& value);
// What the key accepts, for messages: "an integer from 0 to 15", "an integer of at least 0",
// "a float from 0 to 10", "a text of 1 to 16 characters".
std::string AcceptedValues(const SlotKey& key);

// "Fb" for the login mode stored::kLoginFacebook, "Guest" for stored::kLoginGuest, none otherwise.
std::optional<std::string_view> SlotPrefixFor(std::string_view loginMode);

void WriteSlot(GameShop& shop, std::string_view prefix);
void ReadSlot(GameShop& shop, std::string_view prefix);

}  // namespace rd
