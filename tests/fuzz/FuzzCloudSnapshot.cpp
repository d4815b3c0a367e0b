// Fuzz target: a cloud read's reply made into a snapshot and copied into the Facebook slot, as
// the cloud load copies it: keys the copy does not write keep their values, none becomes a
// number that is not finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "online/FirebaseDatabaseLoadData.hpp"
#include "platform/core/Debug.hpp"
#include "platform/services/cloud/DataSnapshot.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "profile/SaveSlot.hpp"

namespace {

// What each key holds before the copy, by its type.
constexpr std::int32_t kUntouchedInt = -123457;
constexpr float kUntouchedFloat = -1234.5f;
constexpr std::string_view kUntouchedText = "untouched";

void SetUntouched(const rd::SlotKey& key) {
    switch (rd::TypeOf(key)) {
        case rd::SlotType::Integer:
            return rd::PlayerPrefs::SetInt(key.key, kUntouchedInt);
        case rd::SlotType::Float:
            return rd::PlayerPrefs::SetFloat(key.key, kUntouchedFloat);
        case rd::SlotType::Text:
            return rd::PlayerPrefs::SetString(key.key, kUntouchedText);
    }
}

bool Untouched(const rd::SlotKey& key) {
    switch (rd::TypeOf(key)) {
        case rd::SlotType::Integer:
            return rd::PlayerPrefs::GetInt(key.key) == kUntouchedInt;
        case rd::SlotType::Float:
            return rd::PlayerPrefs::GetFloat(key.key) == kUntouchedFloat;
        case rd::SlotType::Text:
            return rd::PlayerPrefs::GetString(key.key) == kUntouchedText;
    }
    return false;
}

void Check(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        rd::Debug::SetStderrLevel(rd::LogLevel::Off);  // each bad child logs a warning
        rd::Debug::SetFileLevel(rd::LogLevel::Off);
        return true;
    }();
    static_cast<void>(quiet);
    const auto snapshot =
        rd::DataSnapshot::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!snapshot) return 0;
    snapshot->ValueText();
    for (const rd::SlotKey& child : rd::CloudChildren())
        snapshot->Child(child.key).ValueText();

    rd::PlayerPrefs::DeleteAll();  // memory only: no data folder is open
    const auto& keys = rd::SlotKeys(rd::kFacebookSlot);
    for (const rd::SlotKey& key : keys)
        SetUntouched(key);
    const int written = rd::CopyIntoFacebookSlot(*snapshot);
    Check(written >= 0 && static_cast<std::size_t>(written) <= keys.size());
    int changed = 0;
    for (const rd::SlotKey& key : keys) {
        if (Untouched(key)) continue;
        ++changed;
        if (rd::TypeOf(key) == rd::SlotType::Float)
            Check(std::isfinite(rd::PlayerPrefs::GetFloat(key.key)));
    }
    Check(changed <= written);
    return 0;
}
